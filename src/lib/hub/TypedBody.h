#pragma once

#include <QDebug>
#include <QMetaType>
#include <QVariant>

#include <optional>

// A notification's body read as the one struct its receiver takes. No body at all gives the
// struct's defaults; a body of any other type is refused with a log line naming both types,
// so that a sender that drifted shows up instead of being read as empty.
template <typename Body> std::optional<Body> typedBody(const QVariant &body, const char *receiver)
{
    if (!body.isValid())
        return Body{};
    if (body.metaType() == QMetaType::fromType<Body>())
        return body.value<Body>();
    qWarning().nospace() << receiver << ": refused a body of type " << body.metaType().name() << ", it takes "
                         << QMetaType::fromType<Body>().name();
    return std::nullopt;
}

// Whether `body` is one that typedBody<Body> takes (none, or that type).
inline bool bodyFits(const QVariant &body, QMetaType wanted)
{
    return !wanted.isValid() || !body.isValid() || body.metaType() == wanted;
}
