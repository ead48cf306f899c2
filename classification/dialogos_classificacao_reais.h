#pragma once

#include "classification/dialogos_classificacao.h"

class QWidget;

// The real dialogs of the final classification: the reasons dialog TF_ClassificacaoFinalMotivo
// the input box, and the label dialogs.
class DialogosClassificacaoReais : public DialogosClassificacao {
public:
    void defineJanela(QWidget* janela) { janela_ = janela; }
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>& motivos) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo) override;
    std::optional<QString> escolhePorta(const QStringList& portas) override;
    std::optional<RespostaLayoutBranco> escolheLayoutBranco(const PedidoLayoutBranco& pedido) override;

private:
    QWidget* janela_ = nullptr;
};
