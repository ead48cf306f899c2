#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The slaughter-line stations' colours and fonts, all in this one place: large fields and high
// contrast for operators with gloves, a shortcut panel per field that turns light yellow when the
// station points at it, red with white text for a field with an anomaly.
namespace EstiloEstacao {

// What a widget is on a station's screen.
enum class Papel {
    Valor,           // a read-only value in a white box (lot data, counts)
    ValorDestaque,   // the same, blue on white (the slaughter sequence)
    LegendaValor,    // the caption above a read-only value
    Legenda,         // a field's caption (blue)
    CaixaLeitura,    // a read-only line edit (date, months, RFID)
    CaixaRecusada,   // a read-only line edit showing a refused reading
    CaixaDestaque,   // a line edit in a highlighted panel
    PainelCampo,     // a field's panel without a shortcut key
    PainelLeitura,   // the grey panel of read-only values
    PainelDestaque,  // a panel that appears for a moment (second copy)
    PainelMensagem,  // the dark message panel
    Aguardando,      // the overlay waiting for a reading
    Alerta,          // an orange notice (a print mode that is on)
    Nota,            // a dashed note (work done at another station)
    TituloQuadro,    // the title bar of a side grid
};

// Gives the widget its role's look. Panels are styled by their object name, which must be set.
void aplica(QWidget* w, Papel papel);
// Sets a style sheet only when it changes (a repolish costs time at every render).
void defineFolha(QWidget* w, const QString& folha);

// The stations' font in the given size.
QFont fonte(const QWidget* w, int pontos, bool negrito = true);

// A field's shortcut panel, light yellow when highlighted.
QString folhaAtalho(bool destacado);
// A field's panel (styled by its object name) and its caption.
QString folhaPainel(const QString& nome, bool anomalia);
QString folhaLegenda(bool anomalia);
// A field's input widget of the given class: white with a thick border when it is the active one.
QString folhaCampo(const QString& classe, bool ativo, bool anomalia);
// The confirmation button.
QString folhaConfirma(bool habilitado, bool ativo);
// A line of the message panel.
QString folhaMensagem(bool vermelha);

}  // namespace EstiloEstacao
