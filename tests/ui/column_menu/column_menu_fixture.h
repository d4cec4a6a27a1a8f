#pragma once
// Menus for the column menu's tests and demo: rows in menu order, where "-" is a separator and
// "|" a column break. The scale names only stand in for the real catalogue.

#include "ui/column_menu/column_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QStringList>

namespace tonvera::fixture {

inline const QString kSeparator = QStringLiteral("-");
inline const QString kColumnBreak = QStringLiteral("|");

/// Three columns of 23, 20 and 19 items, the size of the real "Skala" menu, ending in a
/// trailing separator.
inline QStringList fullScaleMenu() {
    return {
        "Dur",
        "Moll",
        "-",
        "Jońska",
        "Dorycka",
        "Frygijska",
        "Lidyjska",
        "Miksolidyjska",
        "Eolska",
        "Lokrycka",
        "-",
        "Lidyjska zwiększona",
        "Lidyjska zmniejszona",
        "Lidyjska moll",
        "Lokrycka dur",
        "Lokrycka super",
        "-",
        "Pentatoniczna dur",
        "Pentatoniczna moll",
        "Pentatoniczna bluesowa",
        "Pentatoniczna neutralna",
        "Heksatoniczna",
        "Heptatoniczna",
        "Oktatoniczna",
        "Nonatoniczna",
        "Chromatyczna",
        "|",
        "Whole Tone",
        "Whole Tone Leading",
        "Whole Tone Diminished",
        "Whole Tone Half Diminished",
        "Whole Tone Augmented",
        "-",
        "Auxiliary Augmented",
        "Auxiliary Diminished",
        "Auxiliary Diminished Blues",
        "-",
        "Harmonic",
        "Double Harmonic",
        "-",
        "Blues",
        "Enigmatic",
        "Iwato",
        "Ichikosucho",
        "Kumoi",
        "Overtone",
        "Pelog",
        "Prometheus",
        "Purvi Theta",
        "Todi Theta",
        "|",
        "Arabska",
        "Bizantyjska",
        "Chińska",
        "Cygańska",
        "Egipska",
        "Etiopska 1",
        "Etiopska 2",
        "Hawaiska",
        "Hinduska",
        "Japońska",
        "Mahomatańska",
        "Mongolska",
        "Neopolitańska dur",
        "Neopolitańska moll",
        "Orientalna",
        "Węgierska",
        "Perska",
        "Rzymska",
        "Żydowska",
        "-",
    };
}

/// Adds the rows to the menu as checkable items of one group in which choosing the checked item
/// leaves none checked.
inline QActionGroup* fill(ColumnMenu& menu, const QStringList& rows) {
    auto* group = new QActionGroup(&menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const QString& row : rows) {
        if (row == kSeparator) {
            menu.addSeparator();
        } else if (row == kColumnBreak) {
            menu.addColumnBreak();
        } else {
            QAction* action = menu.addAction(row);
            action->setCheckable(true);
            group->addAction(action);
        }
    }
    return group;
}

} // namespace tonvera::fixture
