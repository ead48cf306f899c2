#pragma once

#include <QString>
#include <QVector>
#include <optional>

// Code 39 as printed on the operators' code sheets: the bars of one symbol (start and stop
// characters included, no check character, no text line), measured in millimetres from the
// symbol's left edge.
struct BarrasCode39 {
    QString dados;
    QVector<QPair<double, double>> barras;  // x and width of each dark bar, mm
    double largura = 0;                     // the whole symbol, mm
};

// Narrow element 0.254 mm and wide elements three times as wide, the sheets' standard.
constexpr double kEstreitaCode39 = 0.254;
constexpr double kRazaoCode39 = 3;

// True when every character of the text has a Code 39 symbol of its own (upper-case letters,
// digits, blank and "-.$/+%"): a reader then returns exactly this text, blanks included.
bool cabeEmCode39(const QString& dados);

// The bars of the text; nullopt when it is empty or does not fit Code 39.
std::optional<BarrasCode39> barrasCode39(const QString& dados, double estreita = kEstreitaCode39,
                                         double razao = kRazaoCode39);
