#pragma once

#include "reports/logica_relatorio.h"

#include <QDate>
#include <QVariant>

// The corral reception monitoring report (R01) and its older family members: lots received for a
// slaughter date and line, their pens, owner, farm, GTAs and heads by sex per habilitation, with
// the non-conformities and the heads per habilitation as legends.
class MonitoramentoCurral : public LogicaRelatorio {
public:
    static constexpr int chaveHabilitacoes = 4;

    // By default the current member, V8.
    explicit MonitoramentoCurral(const VarianteRelatorio& variante =
                                     RegistroRelatorios::variante(QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8")));

    void defineLinha(const QVariant& idLinha) { valores().define(QStringLiteral("ID_LINHA_PRODUCAO"), idLinha); }
    void defineDataAbate(const QDate& data) { valores().define(QStringLiteral("DATA_ABATE"), data); }
    // "Toda Numeração" (every GTA number) instead of "Por Faixa".
    void defineTodaNumeracao(bool toda) { valores().define(QStringLiteral("P_LISTAR_GTA_SERIE"), toda ? 1 : 0); }

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    const ConjuntoDados& legendaMotivos() const { return motivos_; }
    const ConjuntoDados& legendaHabilitacoes() const { return habilitacoes_; }
    bool imprimiDataEmissao() const { return padrao_.imprimiDataEmissao; }

    // "Por Faixa" prints the lot's text once, on its middle row (half the largest index,
    // rounded); "Toda Numeração" on every row.
    static bool mostraTextoLote(int indice, int maiorIndice, bool todaNumeracao);

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados motivos_;
    ConjuntoDados habilitacoes_;
};
