#pragma once

#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "checkpoints/tf_ponto_controle_rastreabilidade1_selecionar_etiqueta.h"

class QWidget;

// The checkpoint's questions answered by real dialogs over its window.
class DialogosPonto1Reais : public DialogosPonto1 {
public:
    explicit DialogosPonto1Reais(QWidget* janela = nullptr);
    // The window the dialogs open over (set once the window exists).
    void defineJanela(QWidget* janela);

    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>& lotes) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo) override;
    PerguntasEtiquetasPonto1& perguntasEtiquetas() override { return etiquetas_; }

private:
    QWidget* janela_;
    PerguntasEtiquetasPonto1Reais etiquetas_;
};
