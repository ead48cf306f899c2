#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The chronology checkpoint report (R23): the day's carcasses of a line as the dentition check
// left them, lot by lot (one per page): the DIA's age, the band of the first checkpoint and the
// band after the check, and whether the age disagreed with the DIA ("I#D.I.A.").
class CronologiaPonto2 : public LogicaRelatorio {
public:
    explicit CronologiaPonto2(const VarianteRelatorio& variante =
                                  RegistroRelatorios::variante(QStringLiteral("Ex_F_RRastreabilidadeCronologiaPonto2")));

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem Dados para Impressão!"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
};
