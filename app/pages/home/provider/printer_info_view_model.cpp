/*
 * Loads the printer models in two steps and answers questions about them. A load first takes the
 * local list, from the store or else the bundled file, and then asks the service; only its reply
 * publishes a list. m_localModels keeps the first result and m_models the list in force, from
 * which the search and the lookups by device name work.
 */
#include "pages/home/provider/printer_info_view_model.h"

#include "manager/net/net_service_template.h"
#include "pages/home/model/printer_info_model_req.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QScopeGuard>

namespace {

// The bundled catalogue is small; anything larger is not it.
constexpr qint64 kMaxAssetBytes = 16 << 20;

} // namespace

PrinterInfoViewModel::PrinterInfoViewModel(HiveManager& db, AssetReader asset, DeviceLister service)
    : m_db(db)
    , m_asset(std::move(asset))
    , m_service(std::move(service))
{
}

PrinterInfoViewModel::AssetReader PrinterInfoViewModel::bundledAsset()
{
    return []() -> ModelResult<QString> {
        const QDir appDir(QCoreApplication::applicationDirPath());
        // The first path that opens decides: a file over the size limit ends the search with an
        // error instead of trying the second path.
        for (const QString& path : {appDir.filePath(QStringLiteral("data/assets/data/printer.json")),
                                    appDir.filePath(QStringLiteral("assets/data/printer.json"))}) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            if (file.size() > kMaxAssetBytes)
                return ModelError{ModelError::Kind::format, QStringLiteral("printer.json is too large")};
            return QString::fromUtf8(file.readAll());
        }
        return ModelError{ModelError::Kind::format, QStringLiteral("printer.json cannot be read")};
    };
}

ModelResult<QList<PrinterInfoModel>> PrinterInfoViewModel::loadLocalPrinterInfo() const
{
    // An open store that holds no models is treated like a closed one, and the bundled file is
    // read instead.
    if (m_db.isOpen()) {
        const QList<PrinterInfoModel> stored = m_db.printers().getAllPrinterInfoModels();
        if (!stored.isEmpty())
            return stored;
    }
    const ModelResult<QString> text = m_asset();
    if (!text)
        return text.error();
    const ModelResult<PrinterInfoModelReq> envelope = printerInfoModelReqFromJson(*text);
    if (!envelope)
        return envelope.error();
    return envelope->data;
}

PrinterInfoState PrinterInfoViewModel::build()
{
    // The service may answer at once; the state must exist before that answer lands.
    std::weak_ptr<int> alive = m_alive;
    // Queued to the application's event loop, so load runs after build has returned. The token
    // covers a holder destroyed before that turn comes.
    QMetaObject::invokeMethod(
        qApp, [this, alive] { if (alive.lock()) load(true); }, Qt::QueuedConnection);
    return {};
}

void PrinterInfoViewModel::refreshConfig(std::function<void()> done)
{
    load(false, std::move(done));
}

void PrinterInfoViewModel::load(bool first, std::function<void()> done)
{
    const ModelResult<QList<PrinterInfoModel>> local = loadLocalPrinterInfo();
    if (!local) {
        // Only the first load publishes the error. A failed refresh leaves the published state as
        // it was, but still runs done.
        if (first)
            setState({PrinterInfoState::Phase::error, {}, local.error().message});
        if (done)
            done();
        return;
    }
    // Kept before the service is asked, so getPrinterInfoModel can already answer from the local
    // list while the reply is pending.
    m_localModels = *local;
    std::weak_ptr<int> alive = m_alive;
    m_service([this, alive, first, done](QList<PrinterInfoModel> fromService) {
        // The guard runs done on every way out of this callback, also when the holder is gone, and
        // after the new state has been set on the normal path.
        const auto finished = qScopeGuard([&done] {
            if (done)
                done();
        });
        if (!alive.lock() || disposed())
            return;
        // An empty list stands for a failed request too, so it neither overwrites the store nor
        // empties the catalogue; the local list is used.
        if (!fromService.isEmpty()) {
            if (m_db.isOpen())
                m_db.printers().addPrinterInfoModels(fromService);
            m_models = fromService;
        } else {
            m_models = m_localModels;
        }
        // A reload publishes the whole list; the search applies again at the field's next change.
        const QList<PrinterInfoModel> shown = first && !m_searchText.isEmpty() ? search(m_models, m_searchText) : m_models;
        setState({PrinterInfoState::Phase::value, shown, {}});
    });
}

void PrinterInfoViewModel::setSearchText(const QString& text)
{
    // Remembered even while nothing is loaded, because the first load filters its list by this
    // text.
    m_searchText = text;
    if (state().phase != PrinterInfoState::Phase::value)
        return;
    setState({PrinterInfoState::Phase::value, text.isEmpty() ? m_models : search(m_models, text), {}});
}

std::optional<PrinterInfoModel> PrinterInfoViewModel::match(const QList<PrinterInfoModel>& models, const QString& deviceName)
{
    // With a comma the name may stand for several models: "K3,K5" gives whichever of K3 and K5
    // comes first in the list. Without one, only an equal name matches.
    const bool several = deviceName.contains(u',');
    for (const PrinterInfoModel& model : models) {
        if (model.deviceName == deviceName)
            return model;
        // Every text contains the empty string, so a model without a name must be left out here.
        if (several && !model.deviceName.isEmpty() && deviceName.contains(model.deviceName))
            return model;
    }
    return std::nullopt;
}

QList<PrinterInfoModel> PrinterInfoViewModel::search(const QList<PrinterInfoModel>& models, const QString& text)
{
    const QString needle = text.toLower();
    QList<PrinterInfoModel> found;
    for (const PrinterInfoModel& model : models) {
        const QString name = model.deviceName.toLower();
        // Works both ways: "k3" finds "K3 Pro", and "k3 pro max" finds it too. An empty text
        // matches each model, while a nameless model is found by that alone.
        if (name.contains(needle) || (!name.isEmpty() && needle.contains(name)))
            found.append(model);
    }
    return found;
}

std::optional<PrinterInfoModel> PrinterInfoViewModel::getPrinterInfoModel(const QString& deviceName) const
{
    // Until a service reply has filled m_models, the local list answers.
    return match(m_models.isEmpty() ? m_localModels : m_models, deviceName);
}

bool PrinterInfoViewModel::isHalfInch(const QString& deviceName) const
{
    const std::optional<PrinterInfoModel> model = match(m_models, deviceName);
    // An unknown device name gives false, as does any flag value other than 1.
    return model && model->isHalfInch == 1;
}

bool PrinterInfoViewModel::isColorPrinter(const QString& deviceName) const
{
    const std::optional<PrinterInfoModel> model = match(m_models, deviceName);
    // A model without a color value counts as 0, hence not a color printer.
    return model && model->color.value_or(0) == 1;
}

state::Single<PrinterInfoViewModel>& printerInfoViewModelProvider()
{
    static state::Single<PrinterInfoViewModel> provider([] {
        return std::make_shared<PrinterInfoViewModel>(hiveDB(), PrinterInfoViewModel::bundledAsset(),
                                                      [](std::function<void(QList<PrinterInfoModel>)> done) {
                                                          NetServiceTemplate::getDeviceList(
                                                              netSerice(), [done](ModelResult<QList<PrinterInfoModel>> r) {
                                                                  // A failure is passed on as an empty list, which
                                                                  // load takes as the sign to keep the local models.
                                                                  done(r ? *r : QList<PrinterInfoModel>{});
                                                              });
                                                      });
    });
    return provider;
}
