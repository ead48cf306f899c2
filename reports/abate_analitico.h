#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The analytic slaughter traceability report (R05) and its older family members: every carcass (or
// carcass side) slaughtered on a day of a line, lot by lot (one per page), with its conformity
// (whether its final habilitation is still the corral's), DIA, age and sex situations,
// habilitation and anomalies up to the final classification; each lot closes with its counts and
// its habilitation and reason legends side by side; the day closes with a summary per habilitation
// and, optionally, per age band.
class AbateAnalitico : public LogicaRelatorio {
public:
    explicit AbateAnalitico(const VarianteRelatorio& variante =
                                RegistroRelatorios::variante(QStringLiteral("Ex_F_RRastreabilidadeAbateAnaliticoV6")));

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // Per lot: kind "M" (reason: CODIGO, DESCRICAO, QUANTIDADE) and "H" (habilitation).
    const ConjuntoDados& legendas() const { return legendas_; }
    // Kind "G" per habilitation, "I" per age band: DESCRICAO, RESUMO_TOTAL, RESUMO_CONFORME,
    // RESUMO_NAO_CONFORME.
    const ConjuntoDados& resumos() const { return resumos_; }

private:
    ConjuntoDados executaSql(const QString& sql) const;

    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados legendas_;
    ConjuntoDados resumos_;
    QString habilitacaoUnica_;  // the description of the one habilitation chosen
};
