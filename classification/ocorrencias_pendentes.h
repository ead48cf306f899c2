#pragma once

#include "classification/classificacao_modelo.h"

#include <QString>
#include <QVector>
#include <optional>

// The quality occurrences noted for the next carcass saved, with the removal mode reached by the
// "XF12-EX" command. Shared by the classification screens.
// The occurrence commands of the operators' barcode sheets, read in upper case: "XF12-EX" enters
// and "XF12-C-EX" leaves the removal mode, "XALT+F12" followed by an occurrence code notes it,
// "XF12" followed by a side chooses the side ("A" when the text is no side).
struct ComandoOcorrencia {
    enum Tipo { Nenhum, EntraExclusao, SaiExclusao, Ocorrencia, Banda };
    Tipo tipo = Nenhum;
    QString valor;  // the code or the side
};
ComandoOcorrencia interpretaComandoOcorrencia(const QString& texto);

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
