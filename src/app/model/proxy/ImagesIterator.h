#pragma once

#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <memory>

class ImagesInfoVo;

// A cursor over the picture list whose additions and removals go through the list's owner, so
// that the gallery hears of them and the owner adopts what is added.
class ImagesIterator : public IIterator
{
public:
    ImagesIterator(ImagesInfoVo *owner, std::shared_ptr<QList<QVariant>> list);

    bool addItem(const QVariant &item) override;
    bool removeItem(const QVariant &item) override;
    bool hasNext() override { return m_cursor.hasNext(); }
    void reset() override { m_cursor.reset(); }
    QVariant getItem() const override { return m_cursor.getItem(); }
    int index() const override { return m_cursor.index(); }
    int length() const override { return m_cursor.length(); }

private:
    QPointer<ImagesInfoVo> m_owner;
    Iterator m_cursor;
};
