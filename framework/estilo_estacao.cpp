/*
 * Builds Qt style sheet strings for station widgets and applies them. aplica turns a role into a
 * sheet through folhaDe and sets it with defineFolha. The folha* functions build sheets from a
 * field's state (highlighted, active, anomaly), so a screen can restyle its fields as the state
 * changes. Panel sheets use an ID selector ("#name"), so they style only the panel itself and not
 * the widgets inside it.
 */
#include "framework/estilo_estacao.h"

#include <QWidget>

namespace EstiloEstacao {
namespace {
const QString kAmarelo = QStringLiteral("rgb(247, 234, 164)");
const QString kPrata = QStringLiteral("silver");
const QString kFace = QStringLiteral("#f0f0f0");  // button face
const QString kAzul = QStringLiteral("#0030c0");
const QString kVermelho = QStringLiteral("#d40000");
const QString kCinzaMensagem = QStringLiteral("#404040");
const QString kVermelhoMensagem = QStringLiteral("#ff5a5a");  // readable on the grey line

// Every enumerator has a case, so the final empty return is reached only for a value outside the
// enum.
QString folhaDe(const QWidget* w, Papel papel) {
    const QString nome = w->objectName();
    switch (papel) {
        case Papel::Valor:
            return QStringLiteral(
                "background: white; color: black; border: 1px solid #8a8a8a; border-radius: 2px;");
        case Papel::ValorDestaque:
            return QStringLiteral(
                       "background: white; color: %1; border: 2px solid %1; border-radius: 3px;")
                .arg(kAzul);
        case Papel::LegendaValor:
            return QStringLiteral("color: #303030;");
        // Legenda and PainelCampo reuse the field functions with no anomaly, so they match the
        // normal field look.
        case Papel::Legenda:
            return folhaLegenda(false);
        // The QLineEdit selector limits these three sheets to the line edit itself.
        case Papel::CaixaLeitura:
            return QStringLiteral(
                "QLineEdit { background: white; color: black; border: 1px solid #8a8a8a; }");
        case Papel::CaixaRecusada:
            return QStringLiteral(
                       "QLineEdit { background: %1; color: white; border: 1px solid #700000; }")
                .arg(kVermelho);
        case Papel::CaixaDestaque:
            return QStringLiteral(
                       "QLineEdit { background: white; color: %1; border: 1px solid %1; }")
                .arg(kAzul);
        case Papel::PainelCampo:
            return folhaPainel(nome, false);
        // Like the other panel roles, this one interpolates the widget's object name into the
        // selector, e.g. "#painelLote { … }".
        case Papel::PainelLeitura:
            return QStringLiteral(
                       "#%1 { background: #e4e4e4; border: 1px solid #9a9a9a; border-radius: 4px; "
                       "}")
                .arg(nome);
        case Papel::PainelDestaque:
            return QStringLiteral(
                       "#%1 { background: #dde8f8; border: 2px solid %2; border-radius: 4px; }")
                .arg(nome, kAzul);
        case Papel::PainelMensagem:
            return QStringLiteral("#%1 { background: %2; border-radius: 4px; }")
                .arg(nome, kCinzaMensagem);
        case Papel::Aguardando:
            return QStringLiteral("background: #fff8d6; color: #6a5400; border-radius: 2px;");
        case Papel::Alerta:
            return QStringLiteral(
                "background: #e07000; color: white; border-radius: 4px; padding: 4px;");
        case Papel::Nota:
            return QStringLiteral(
                "background: #dfe6ef; color: #1c3c6c; border: 1px dashed #5a7aa8; "
                "border-radius: 4px;");
        case Papel::TituloQuadro:
            return QStringLiteral("background: #1c3c6c; color: white; padding: 4px;");
    }
    return {};
}
}  // namespace

void defineFolha(QWidget* w, const QString& folha) {
    // Compares the whole sheet text; an identical sheet is skipped, so calling this on every
    // render costs no repolish.
    if (w->styleSheet() != folha)
        w->setStyleSheet(folha);
}

void aplica(QWidget* w, Papel papel) {
    defineFolha(w, folhaDe(w, papel));
}

// Starts from the widget's own font, so the family is kept and only the size and weight change.
QFont fonte(const QWidget* w, int pontos, bool negrito) {
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

// Highlighted panels get the light yellow; all others get silver.
QString folhaAtalho(bool destacado) {
    return QStringLiteral(
               "background: %1; color: black; border: 1px solid #7a7a7a; "
               "border-radius: 3px;")
        .arg(destacado ? kAmarelo : kPrata);
}

QString folhaPainel(const QString& nome, bool anomalia) {
    return QStringLiteral("#%1 { background: %2; border: 1px solid #9a9a9a; border-radius: 4px; }")
        .arg(nome, anomalia ? kVermelho : kFace);
}

QString folhaLegenda(bool anomalia) {
    return QStringLiteral("color: %1;").arg(anomalia ? QStringLiteral("white") : kAzul);
}

// classe is the selector, e.g. "QComboBox" gives "QComboBox { … }QComboBox:disabled { … }".
// Anomaly takes precedence over active for the colours, but the border still follows active:
// anomalia and ativo both true give a red background, white text and the 3px blue border.
QString folhaCampo(const QString& classe, bool ativo, bool anomalia) {
    QString fundo = kFace;
    QString texto = kAzul;
    if (anomalia) {
        fundo = kVermelho;
        texto = QStringLiteral("white");
    } else if (ativo) {
        fundo = QStringLiteral("white");
        texto = QStringLiteral("black");
    }
    const QString borda =
        ativo ? QStringLiteral("3px solid #1f5fbf") : QStringLiteral("1px solid #a0a0a0");
    // The :disabled rule repeats the colours, so a disabled field keeps the same look instead of
    // Qt's greyed default.
    return QStringLiteral(
               "%1 { background: %2; color: %3; border: %4; border-radius: 3px; "
               "padding: 1px 6px; }"
               "%1:disabled { background: %2; color: %3; }")
        .arg(classe, fundo, texto, borda);
}

// A disabled button is grey whatever ativo says. An enabled one is green, with a 4px border when
// active and 1px otherwise.
QString folhaConfirma(bool habilitado, bool ativo) {
    if (!habilitado)
        return QStringLiteral(
            "QPushButton { background: #d6d6d6; color: #7a7a7a; border: 1px "
            "solid #a0a0a0; border-radius: 6px; }");
    return QStringLiteral(
               "QPushButton { background: #1e7b34; color: white; border: %1px solid "
               "#0c3d18; border-radius: 6px; }")
        .arg(ativo ? 4 : 1);
}

// On the dark message panel a red line uses the lighter red; other lines are white.
QString folhaMensagem(bool vermelha) {
    return QStringLiteral("color: %1;").arg(vermelha ? kVermelhoMensagem : QStringLiteral("white"));
}

}  // namespace EstiloEstacao
