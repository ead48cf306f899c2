#pragma once

#include "reports/logica_relatorio.h"

#include <QHash>

// The slaughter register of a company on a day ("Relatório de Rastreabilidade - Abate"): lot by
// lot, one per page, every slaughter record with its ear tag, DIA, conformity and reason, and the
// lot's DIAs no record of the day used.
class RastreabilidadeAbate : public LogicaRelatorio {
public:
    explicit RastreabilidadeAbate(const VarianteRelatorio& variante);

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // The unused DIAs of a lot (NUMERO_DIA); empty when every one was slaughtered.
    ConjuntoDados diasNaoUsados(qlonglong lote) const;

private:
    ConjuntoDados dados_;
    QHash<qlonglong, QStringList> diasLivres_;
};
