#pragma once

#include "reports/logica_relatorio.h"

// The documentation check (R24): for each purchase order a line slaughters on a day, the checks
// of its receptions' documents per GTA, with owner, farm, who checked and when, the status (and
// the refusal reason), the legal representative who signed and the producer invoice.
class ConferenciaDocumentacao : public LogicaRelatorio {
public:
    explicit ConferenciaDocumentacao(const VarianteRelatorio& variante);

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
};
