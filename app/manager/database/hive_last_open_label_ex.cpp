/*
 * Files each label under a key computed from the label itself, so callers never choose one.
 */
#include "manager/database/hive_last_open_label_ex.h"

#include "manager/database/record_box.h"

#include <QCryptographicHash>

QList<TemplateModel> HiveLastOpenLabelEx::getAllLastOpenLabelModel() const { return RecordBox<TemplateModel>(m_box).all(); }

bool HiveLastOpenLabelEx::addLastOpenLabelModel(const TemplateModel& model)
{
    return RecordBox<TemplateModel>(m_box).put(saveKey(model), model);
}

QString HiveLastOpenLabelEx::saveKey(const TemplateModel& model)
{
    // A paper code decides alone: labels with the same code share one entry even when their sizes
    // differ.
    if (!model.paperCode.isEmpty())
        return model.paperCode;
    // Field order and number format are part of the stored keys; changing either gives the same
    // label a new key and leaves its old entry beside the new one.
    const QString text = model.device + QString::number(model.paperType) + RecordSupport::realText(model.width)
        + RecordSupport::realText(model.height) + QString::number(model.rotation);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
