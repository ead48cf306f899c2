#pragma once

#include "classification/classificacao_modelo.h"

#include <QVector>
#include <optional>

// The quality occurrences noted for the next carcass saved, with the removal mode reached by the
// "XF12-EX" command. Shared by the classification screens.
class OcorrenciasPendentes {
public:
    // "+": adds (id, code) for the side, or in removal mode removes it and leaves the mode. The
    // operator's message when refused.
    std::optional<QString> adiciona(int idOcorrencia, const QString& codigo, const QString& banda);
    // "-": removes the row at the index.
    void remove(int indice);
    void limpa() { linhas_.clear(); }

    void modoExclusao(bool ativo) { exclusao_ = ativo; }
    bool modoExclusao() const { return exclusao_; }
    const QVector<OcorrenciaPendente>& linhas() const { return linhas_; }

private:
    QVector<OcorrenciaPendente> linhas_;
    bool exclusao_ = false;
};
