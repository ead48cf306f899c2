/*
 * Turns on alternating rows and sets one style sheet on the view that covers the cells, the
 * selection, both header orientations and the corner button.
 */
#include "framework/estilo_grade.h"

#include <QAbstractItemView>

void aplicaEstiloGrade(QAbstractItemView* grade) {
    // The alternate-background-color in the sheet is painted only when alternating rows are
    // enabled.
    grade->setAlternatingRowColors(true);
    // The :!active rule repeats the selection colours, so a grid in an unfocused window keeps the
    // same dark-blue highlight instead of the inactive palette's.
    grade->setStyleSheet(QStringLiteral(
        "QAbstractItemView { background-color: white; alternate-background-color: rgb(241, 240, 237);"
        " color: black; font: 8pt \"Verdana\"; selection-background-color: rgb(10, 36, 106);"
        " selection-color: white; }"
        "QAbstractItemView:!active { selection-background-color: rgb(10, 36, 106);"
        " selection-color: white; }"
        "QHeaderView::section:horizontal { background-color: rgb(222, 222, 188);"
        " color: palette(window-text); font: 8pt \"Verdana\"; border: 1px solid rgb(212, 208, 200);"
        " padding: 2px; }"
        "QHeaderView::section:vertical { background-color: rgb(212, 208, 200); color: black;"
        " font: 8pt \"Verdana\"; }"
        "QTableCornerButton::section { background-color: rgb(212, 208, 200); }"));
}
