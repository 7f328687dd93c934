#pragma once
// The printer-model catalogue: loaded once per run from the local store (or, on a first run,
// from the bundled printer.json, which is not stored), then from the service, whose non-empty
// list replaces it and is stored. Answers which model a label's device name is, and publishes
// the list filtered by the shared search text.
#include "manager/database/hive_manager.h"
#include "pages/home/model/printer_info_model.h"
#include "pages/edit/models/base/model_result.h"
#include "shared/state/family.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct PrinterInfoState {
    enum class Phase { loading, value, error };
    Phase phase = Phase::loading;
    QList<PrinterInfoModel> models;  // the published list
    QString error;

    bool operator==(const PrinterInfoState&) const = default;
};

class PrinterInfoViewModel : public state::Holder<PrinterInfoState> {
public:
    // The text of the bundled catalogue, or why it cannot be read.
    using AssetReader = std::function<ModelResult<QString>()>;
    // Asks the service for its list; the answer (empty on any failure) comes later.
    using DeviceLister = std::function<void(std::function<void(QList<PrinterInfoModel>)> done)>;

    PrinterInfoViewModel(HiveManager& db, AssetReader asset, DeviceLister service);

    // The bundled assets/data/printer.json beside the program.
    static AssetReader bundledAsset();

    // Loads the catalogue again; `done` runs once the service has answered (or the load gave up).
    void refreshConfig(std::function<void()> done = {});
    std::optional<PrinterInfoModel> getPrinterInfoModel(const QString& deviceName) const;
    bool isHalfInch(const QString& deviceName) const;
    bool isColorPrinter(const QString& deviceName) const;

    // The search field shared by the model choosers; every change filters the published list.
    void setSearchText(const QString& text);
    QString searchText() const { return m_searchText; }

    const QList<PrinterInfoModel>& localModels() const { return m_localModels; }
    const QList<PrinterInfoModel>& models() const { return m_models; }

    // The model of `models` whose name is `deviceName` exactly, or occurs in it when it holds
    // a comma (a label made for several models); the first in list order.
    static std::optional<PrinterInfoModel> match(const QList<PrinterInfoModel>& models, const QString& deviceName);
    // Case-insensitive: the name contains the text or the text contains the name.
    static QList<PrinterInfoModel> search(const QList<PrinterInfoModel>& models, const QString& text);

protected:
    PrinterInfoState build() override;

private:
    ModelResult<QList<PrinterInfoModel>> loadLocalPrinterInfo() const;
    void load(bool first, std::function<void()> done = {});

    HiveManager& m_db;
    AssetReader m_asset;
    DeviceLister m_service;
    QList<PrinterInfoModel> m_localModels;
    QList<PrinterInfoModel> m_models;
    QString m_searchText;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Kept for the whole run.
state::Single<PrinterInfoViewModel>& printerInfoViewModelProvider();
