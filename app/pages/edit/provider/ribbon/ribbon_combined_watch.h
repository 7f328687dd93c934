#pragma once
// The element summary holder: one per element view, keyed by its ribbonUUID and stored kind,
// kept current from the element's model; also the smallest size a proportional resize may reach.
#include "pages/edit/models/ribbon/ribbon_model.h"
#include "pages/edit/provider/ribbon/combined_model.h"
#include "shared/state/family.h"

#include <QString>

#include <optional>

struct RibbonCombinedKey {
    QString ribbonUUID;
    int type = 0;

    bool operator==(const RibbonCombinedKey&) const = default;
};

struct RibbonCombinedKeyHash {
    size_t operator()(const RibbonCombinedKey& key) const { return qHash(key.ribbonUUID) ^ (size_t(key.type) * 0x9e3779b9u); }
};

class RibbonCombinedWatch : public state::Holder<CombinedModel> {
public:
    explicit RibbonCombinedWatch(RibbonCombinedKey key) : m_key(std::move(key)) {}

    const QString& ribbonUUID() const { return m_key.ribbonUUID; }
    int type() const { return m_key.type; }

    // Takes the fields its kind carries; barcode, line and spreadsheet models change nothing.
    void updateRibbonModel(const RibbonModel& model);
    // Rebuilds the watchers only when the value changes.
    void updateDoubleInput(bool doubleInput);
    // Both stored as given: none for one of them clears it.
    void updateMinDrag(std::optional<double> minHeight, std::optional<double> minWidth);

    std::optional<double> minDragWidth() const { return m_minDragWidth; }
    std::optional<double> minDragHeight() const { return m_minDragHeight; }

protected:
    CombinedModel build() override;

private:
    RibbonCombinedKey m_key;
    std::optional<double> m_minDragWidth;
    std::optional<double> m_minDragHeight;
};

using RibbonCombinedWatchFamily = state::Family<RibbonCombinedKey, RibbonCombinedWatch, RibbonCombinedKeyHash>;
// A holder goes when nobody watches it.
RibbonCombinedWatchFamily& ribbonCombinedWatchProvider();
