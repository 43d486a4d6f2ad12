#pragma once

#include <QStringView>

#include <array>

// Where one search of a coordinate pattern matched: per group its start and length in
// the searched text. Group 0 is the whole match; a group that took no part has length 0
// and counts as empty (its start means nothing then).
struct PatternCaptures
{
    static constexpr int MAX_GROUPS = 7;

    bool matched = false;
    // 32 bits keep the record small: it is made several times per position update.
    std::array<qint32, MAX_GROUPS> start{};
    std::array<qint32, MAX_GROUPS> length{};

    QStringView group(QStringView text, int i) const
    {
        return length[i] > 0 ? text.mid(start[i], length[i]) : QStringView();
    }
    bool hasGroup(int i) const { return length[i] > 0; }

    void set(int i, qsizetype groupStart, qsizetype groupLength)
    {
        start[i] = qint32(groupStart);
        length[i] = qint32(groupLength);
    }

    // Same match as far as anyone can tell from the texts: equal lengths, and equal
    // starts wherever a group is non-empty (where an empty group sits does not matter).
    bool sameAs(const PatternCaptures &other, int groupCount) const
    {
        if (matched != other.matched)
            return false;
        if (!matched)
            return true;
        for (int i = 0; i <= groupCount; ++i) {
            if (length[i] != other.length[i])
                return false;
            if (length[i] > 0 && start[i] != other.start[i])
                return false;
        }
        return true;
    }
};
