#pragma once

#include "app/model/vo/ImageInfoVo.h"
#include "lib/hub/Proxy.h"

#include <QJsonArray>
#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

class IIterator;
class ImagesListModel;

// The visitor's pictures. Its data is the list of stored picture entries it was registered
// with; registering builds imagesList, the live list of records that is the one truth about the
// pictures during a run. Every addition and removal, through this class or through one of its
// iterators, is announced by imagesModel().
//
// The proxy owns every record in its list: one added is adopted (it must have been made with
// new), one removed is freed on the next turn of the event loop, so that the command that
// removed it may still read it.
class ImagesInfoVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("imagesInformation");

    explicit ImagesInfoVo(const QJsonArray &entries = {}, const QString &name = NAME);
    ~ImagesInfoVo() override;

    // Builds imagesList from the entries.
    void onRegister() override;

    QList<ImageInfoVo *> imagesList() const;
    ImagesListModel *imagesModel() const { return m_model; }
    // A cursor over imagesList whose additions and removals join the live list.
    std::unique_ptr<IIterator> getImagesIterator();

    // False (and nothing adopted) for a null record or one already in the list.
    bool addItem(const QVariant &item);
    bool removeItem(const QVariant &item);
    bool addImage(ImageInfoVo *image) { return addItem(QVariant::fromValue(image)); }
    bool removeImage(ImageInfoVo *image) { return removeItem(QVariant::fromValue(image)); }
    // Tells the observers that a record in the list was edited (a new comment, for instance).
    void imageChanged(ImageInfoVo *image);

    // The "imagesInfo" of data.json: a new QJsonArray, one entry per record in list order.
    QVariant getData() const override;
    QJsonArray imageEntries() const;

private:
    void purgeRemoved();

    std::shared_ptr<QList<QVariant>> m_imagesList = std::make_shared<QList<QVariant>>();
    std::vector<std::unique_ptr<ImageInfoVo>> m_owned;
    std::vector<std::unique_ptr<ImageInfoVo>> m_removed;
    ImagesListModel *m_model;
};
