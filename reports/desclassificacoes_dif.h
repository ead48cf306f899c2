#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The final inspection disqualifications report (R04): the carcasses (or sides) of a day of a line
// that received anomalies at the final inspection department, lot by lot, with the chamber, the
// habilitation after the DIF and the anomaly codes, each lot's total, the day's total, the day's
// habilitation and reason legends, the observation and the signatures.
class DesclassificacoesDif : public LogicaRelatorio {
public:
    explicit DesclassificacoesDif(const VarianteRelatorio& variante =
                                      RegistroRelatorios::variante(QStringLiteral("Ex_F_RDesclassificacoesDIFV6")));

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem Dados para Impressão!"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // The day's legends: kind "H" (habilitation) and "M" (reason), CODIGO, DESCRICAO, QUANTIDADE.
    const ConjuntoDados& legendas() const { return legendas_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados legendas_;
};
