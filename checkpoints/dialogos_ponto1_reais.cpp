/*
 * Answers the checkpoint's questions with Qt dialogs over one window. Lot choice goes to the lot
 * search form, text prompts to a QInputDialog, and label questions to an object bound to the same
 * window.
 */
#include "checkpoints/dialogos_ponto1_reais.h"

#include "checkpoints/tf_ponto_controle_pesquisa_lote.h"

#include <QFont>
#include <QInputDialog>

DialogosPonto1Reais::DialogosPonto1Reais(QWidget* janela) : janela_(janela), etiquetas_(janela) {}

void DialogosPonto1Reais::defineJanela(QWidget* janela) {
    janela_ = janela;
    // Rebuilt so that label questions also open over the new window, not the one given at
    // construction.
    etiquetas_ = PerguntasEtiquetasPonto1Reais(janela);
}

std::optional<LinhaLote> DialogosPonto1Reais::escolheLote(const QVector<LinhaLote>& lotes) {
    return TF_PontoControlePesquisaLote::escolhe(janela_, lotes);
}

std::optional<QString> DialogosPonto1Reais::pedeTexto(const QString& titulo, const QString& rotulo) {
    QInputDialog caixa(janela_);
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(rotulo);
    QFont fonte = caixa.font();
    fonte.setPointSize(14);
    caixa.setFont(fonte);
    // Cancel or closing the box gives nothing, which callers can tell apart from an accepted empty
    // text.
    if (caixa.exec() != QDialog::Accepted)
        return std::nullopt;
    return caixa.textValue();
}
