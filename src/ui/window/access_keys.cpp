/*
 * Marks the captions in order, so an earlier one wins a contested letter: "Kopiuj" and "Koniec"
 * become "&Kopiuj" and "K&oniec", as K is already taken.
 */
#include "access_keys.h"

#include <QSet>

namespace tonvera {

QStringList withAccessKeys(const QStringList& captions) {
    QSet<QChar> taken;
    QStringList marked;
    marked.reserve(captions.size());
    for (const QString& caption : captions) {
        QString text = caption;
        text.replace(QLatin1Char('&'), QLatin1String("&&")); // a literal ampersand stays one
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Each ampersand met here is the first of a doubled pair, so the extra step passes
            // over both.
            if (c == QLatin1Char('&')) {
                ++i;
                continue;
            }
            if (c.isLetterOrNumber() && !taken.contains(c.toUpper())) {
                taken.insert(c.toUpper());
                text.insert(i, QLatin1Char('&'));
                break;
            }
        }
        marked.append(text);
    }
    return marked;
}

} // namespace tonvera
