/*
 * Serves the shared picture list to views as a flat, read-only list model. Rows are read from the
 * list at each request, so it must change only between the begin and end calls its owner makes;
 * otherwise views would hold stale rows.
 */
#include "ImagesListModel.h"

#include "app/model/vo/ImageInfoVo.h"

ImagesListModel::ImagesListModel(std::shared_ptr<const QList<QVariant>> list, QObject *parent)
    : QAbstractListModel(parent), m_list(std::move(list))
{
}

int ImagesListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_list->size());
}

ImageInfoVo *ImagesListModel::recordAt(int row) const
{
    // A row past either end gives null, which data() answers with an invalid QVariant.
    if (row < 0 || row >= m_list->size())
        return nullptr;
    return m_list->at(row).value<ImageInfoVo *>();
}

QVariant ImagesListModel::data(const QModelIndex &index, int role) const
{
    const ImageInfoVo *image = index.isValid() ? recordAt(index.row()) : nullptr;
    if (!image)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return shown(image->name());
    case UrlRole:
        return shown(image->url());
    case CommentsRole:
        return shown(image->comments());
    case LatitudeRole:
        return shown(image->latitude());
    case LongitudeRole:
        return shown(image->longitude());
    case DateTakeRole:
        return shown(image->dateTake());
    case OrientationRole:
        return image->orientation();
    case RecordRole:
        // Delegates get the live record, not a copy; an edit made through it reaches the views
        // only once imageChanged() announces it.
        return QVariant::fromValue(const_cast<ImageInfoVo *>(image));
    case WaitingRole:
        return image->waitingToSend();
    default:
        return {};
    }
}

QHash<int, QByteArray> ImagesListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a compile error.
    return {
        {UrlRole, "url"},
        {NameRole, "name"},
        {CommentsRole, "comments"},
        {LatitudeRole, "latitude"},
        {LongitudeRole, "longitude"},
        {DateTakeRole, "dateTake"},
        {OrientationRole, "orientation"},
        {RecordRole, "record"},
        {WaitingRole, "waitingToSend"},
    };
}
