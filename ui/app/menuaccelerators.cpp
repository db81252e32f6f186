/*
 * Works in two passes that share one set of upper-case keys: captions naming a free key claim it
 * first, then the waiting ones take what is left.
 */
#include "ui/app/menuaccelerators.h"

#include <set>
#include <vector>

namespace {

const QString SeparatorCaption = QStringLiteral("-");

bool canBeAutomatic(QChar upper)
{
    return (upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9');
}

// Index of the character that follows a single "&", or -1.
qsizetype ownAcceleratorAt(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return i + 1;
        // Steps over both halves of "&&", so "A&&&B" yields index 4, the B.
        ++i;
    }
    return -1;
}

}  // namespace

QStringList menuAccelerators(const QStringList& captions)
{
    QStringList result = captions;
    std::set<char16_t> used;
    std::vector<qsizetype> waiting;

    for (qsizetype item = 0; item < result.size(); ++item) {
        QString& caption = result[item];
        if (caption == SeparatorCaption)
            continue;
        const qsizetype own = ownAcceleratorAt(caption);
        // insert() reports false for a key already held, and the item then loses its "&" and
        // waits.
        if (own >= 0 && used.insert(caption[own].toUpper().unicode()).second)
            continue;
        if (own >= 0)
            caption.remove(own - 1, 1);
        waiting.push_back(item);
    }

    for (qsizetype item : waiting) {
        QString& caption = result[item];
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar upper = caption[i].toUpper();
            // After "&Neu" has claimed N, a waiting "Name" fails on N and becomes "N&ame".
            if (canBeAutomatic(upper) && used.insert(upper.unicode()).second) {
                caption.insert(i, u'&');
                break;
            }
        }
    }
    return result;
}
