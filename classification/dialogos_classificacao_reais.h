#pragma once

#include "classification/dialogos_classificacao.h"

class QWidget;

// The real dialogs of the final classification: the reasons dialog TF_ClassificacaoFinalMotivo
// and the input box.
class DialogosClassificacaoReais : public DialogosClassificacao {
public:
    void defineJanela(QWidget* janela) { janela_ = janela; }
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>& motivos) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo) override;

private:
    QWidget* janela_ = nullptr;
};
