#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

#include <memory>

class ImageInfoVo;

// The visitor's pictures as a list model for the gallery. It holds no copy: its rows are the
// picture list of ImagesInfoVo itself, which tells it of every addition and removal.
class ImagesListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        UrlRole = Qt::UserRole + 1,
        NameRole,
        CommentsRole,
        LatitudeRole,
        LongitudeRole,
        DateTakeRole,
        OrientationRole,
        RecordRole,
        WaitingRole,
    };
    Q_ENUM(Role)

    explicit ImagesListModel(std::shared_ptr<const QList<QVariant>> list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    ImageInfoVo *recordAt(int row) const;

private:
    friend class ImagesInfoVo;
    // The owner calls these around each change of the list.
    void beginAppend(int row) { beginInsertRows({}, row, row); }
    void endAppend() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void beginReplaceAll() { beginResetModel(); }
    void endReplaceAll() { endResetModel(); }
    void changed(int row) { emit dataChanged(index(row), index(row)); }

    std::shared_ptr<const QList<QVariant>> m_list;
};
