#pragma once

#include "reports/logica_relatorio.h"

// The exportables summary (R09) and its family: for a line and day, the traced animals
// slaughtered, the heads per chamber habilitation and the carcasses released for each export
// destination, counted by sides (a side is half a carcass).
class ResumoExportaveis : public LogicaRelatorio {
public:
    explicit ResumoExportaveis(const VarianteRelatorio& variante);

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // A count of halves: "96" or "99,5".
    static QString textoTotal(const QVariant& total);

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
};
