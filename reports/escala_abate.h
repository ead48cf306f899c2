#pragma once

#include "reports/logica_relatorio.h"

// The slaughter schedule (R26, R02 and the older members): the day's lots in slaughter order with
// their pens, owner, farm, heads by sex per habilitation and the range of slaughter sequence
// numbers each lot takes on the line, from the received animals or forecast from the purchase
// orders, optionally less the animals returned to the seller.
class EscalaAbate : public LogicaRelatorio {
public:
    explicit EscalaAbate(const VarianteRelatorio& variante);

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem dados para Impressão"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // Heads per habilitation (SIGLA, DESCRICAO, QUANTIDADE) in priority order.
    const ConjuntoDados& legendaHabilitacoes() const { return habilitacoes_; }
    const QString& titulo() const { return padrao_.titulo; }

    // "Escala de Abate - Previsão" for the forecast; otherwise " - Aberta" or " - Fechada" when
    // the company closes its schedule formally; otherwise "Escala de Abate".
    static QString tituloEscala(bool previsao, const QVariant& fechamentoEscala, const QVariant& dataFechamento);

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados habilitacoes_;
};
