#pragma once

#include "reports/logica_relatorio.h"

#include <QDate>
#include <QVariant>

// The corral reception monitoring report (R01): lots received for a slaughter date and line,
// their pens, owner, farm, GTAs and heads by sex per habilitation, with the non-conformities and
// the heads per habilitation as legends.
class MonitoramentoCurral : public LogicaRelatorio {
public:
    static constexpr int chaveHabilitacoes = 4;

    void defineLinha(const QVariant& idLinha) { idLinha_ = idLinha; }
    void defineDataAbate(const QDate& data) { dataAbate_ = data; }
    // "Toda Numeração" (every GTA number) instead of "Por Faixa".
    void defineTodaNumeracao(bool toda) { todaNumeracao_ = toda; }

    void defineParametro(const QString& nome, const QString& valor) override;
    bool valida() override;
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    const ConjuntoDados& legendaMotivos() const { return motivos_; }
    const ConjuntoDados& legendaHabilitacoes() const { return habilitacoes_; }
    bool imprimiDataEmissao() const { return imprimiDataEmissao_; }

    // "Por Faixa" prints the lot's text once, on its middle row (half the largest index,
    // rounded); "Toda Numeração" on every row.
    static bool mostraTextoLote(int indice, int maiorIndice, bool todaNumeracao);

private:
    QVariant idLinha_;
    QDate dataAbate_;
    bool todaNumeracao_ = false;
    QString descricaoLinha_;
    QVariant empresaLinha_;
    bool imprimiDataEmissao_ = false;
    QString usuario_;
    ConjuntoDados dados_;
    ConjuntoDados motivos_;
    ConjuntoDados habilitacoes_;
};
