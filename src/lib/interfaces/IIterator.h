#pragma once

#include <QVariant>

// A forward cursor over a list that someone else owns. Model lists hand these out so that
// screens walk, add to and remove from the list without knowing how it is stored.
class IIterator
{
public:
    virtual ~IIterator() = default;

    // Appends the item unless the list holds an equal one already.
    virtual bool addItem(const QVariant &item) = 0;
    // Takes out the item's first occurrence; the cursor stays where it is.
    virtual bool removeItem(const QVariant &item) = 0;
    // Moves the cursor one place on and tells whether it now stands on an element.
    virtual bool hasNext() = 0;
    // Puts the cursor before the first element.
    virtual void reset() = 0;
    // The element under the cursor, or an invalid QVariant off the list.
    virtual QVariant getItem() const = 0;
    virtual int index() const = 0;
    virtual int length() const = 0;
};
