#include "ImagesInfoVo.h"

#include "ImagesIterator.h"
#include "ImagesListModel.h"
#include "RecordPointers.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/util/Iterator.h"

#include <QJsonObject>

#include <algorithm>

namespace {
// Found by identity, as every iterator over the list finds it.
qsizetype indexIn(const QList<QVariant> &list, const QVariant &item)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (Iterator::sameItem(list.at(i), item))
            return i;
    }
    return -1;
}
} // namespace

ImagesInfoVo::ImagesInfoVo(const QJsonArray &entries, const QString &name)
    : Proxy(name, QVariant::fromValue(entries)), m_model(new ImagesListModel(m_imagesList, this))
{
}

ImagesInfoVo::~ImagesInfoVo() = default;

void ImagesInfoVo::onRegister()
{
    m_model->beginReplaceAll();
    m_imagesList->clear();
    // Records of an earlier registration may still be read by whoever held them last.
    for (auto &record : m_owned)
        m_removed.push_back(std::move(record));
    m_owned.clear();
    const QJsonArray entries = QJsonValue::fromVariant(m_data).toArray();
    for (const QJsonValue &entry : entries) {
        // Anything but an object holds no picture; it would only come back as an empty record.
        if (!entry.isObject())
            continue;
        auto image = std::make_unique<ImageInfoVo>(ImageInfoVo::fromEntry(entry.toObject()));
        m_imagesList->append(QVariant::fromValue(image.get()));
        m_owned.push_back(std::move(image));
    }
    m_model->endReplaceAll();
    if (!m_removed.empty())
        QMetaObject::invokeMethod(this, &ImagesInfoVo::purgeRemoved, Qt::QueuedConnection);
}

QList<ImageInfoVo *> ImagesInfoVo::imagesList() const
{
    return recordPointers<ImageInfoVo>(*m_imagesList);
}

std::unique_ptr<IIterator> ImagesInfoVo::getImagesIterator()
{
    return std::make_unique<ImagesIterator>(this, m_imagesList);
}

bool ImagesInfoVo::addItem(const QVariant &item)
{
    auto *image = item.value<ImageInfoVo *>();
    if (!image || indexIn(*m_imagesList, item) >= 0)
        return false;
    const int row = int(m_imagesList->size());
    m_model->beginAppend(row);
    m_imagesList->append(QVariant::fromValue(image));
    // A record taken out earlier in this turn is still held for deletion: take it back from
    // there, so that one record never has two owners.
    const auto removed = std::find_if(m_removed.begin(), m_removed.end(), [image](const auto &p) { return p.get() == image; });
    if (removed != m_removed.end()) {
        m_owned.push_back(std::move(*removed));
        m_removed.erase(removed);
    } else {
        const auto owned = std::find_if(m_owned.begin(), m_owned.end(), [image](const auto &p) { return p.get() == image; });
        if (owned == m_owned.end())
            m_owned.emplace_back(image);
    }
    m_model->endAppend();
    return true;
}

bool ImagesInfoVo::removeItem(const QVariant &item)
{
    auto *image = item.value<ImageInfoVo *>();
    const qsizetype row = image ? indexIn(*m_imagesList, item) : -1;
    if (row < 0)
        return false;
    m_model->beginRemove(int(row));
    m_imagesList->removeAt(row);
    m_model->endRemove();
    // Still in the list twice is impossible (addItem refuses duplicates), so the record is free.
    const auto owned = std::find_if(m_owned.begin(), m_owned.end(), [image](const auto &p) { return p.get() == image; });
    if (owned != m_owned.end()) {
        m_removed.push_back(std::move(*owned));
        m_owned.erase(owned);
        QMetaObject::invokeMethod(this, &ImagesInfoVo::purgeRemoved, Qt::QueuedConnection);
    }
    return true;
}

void ImagesInfoVo::imageChanged(ImageInfoVo *image)
{
    const qsizetype row = indexIn(*m_imagesList, QVariant::fromValue(image));
    if (row >= 0)
        m_model->changed(int(row));
}

QVariant ImagesInfoVo::getData() const
{
    return QVariant::fromValue(imageEntries());
}

QJsonArray ImagesInfoVo::imageEntries() const
{
    QJsonArray entries;
    for (const ImageInfoVo *image : imagesList())
        entries.append(image->getData());
    return entries;
}

void ImagesInfoVo::purgeRemoved()
{
    m_removed.clear();
}
