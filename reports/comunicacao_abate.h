#pragma once

#include "reports/logica_relatorio.h"

// The slaughter notice (R100): the purchase orders a line slaughters on a day, with owner, farm,
// their cities and the heads by sex.
class ComunicacaoAbate : public LogicaRelatorio {
public:
    explicit ComunicacaoAbate(const VarianteRelatorio& variante);

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
};
