// The final inspection entries (R22) over the demo day: the rows with their missing references
// left empty, the exit weight of a carcass still inside, the summaries per reason and destination
// type, and the warnings that name the missing filter.

#include "module/consulta.h"
#include "reports/entradas_dif.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

namespace {
class EntradasDifTeste : public TesteComBanco {
protected:
    // Each call builds a fresh logic on the registered variant with no filters set. The tests set
    // their own, either by alias or by internal name.
    std::unique_ptr<EntradasDif> nova() {
        return std::make_unique<EntradasDif>(RegistroRelatorios::variante(QStringLiteral("Ex_F_RInspecao")));
    }
};

QStringList linhas(const ConjuntoDados& d, const QStringList& colunas) {
    QStringList r;
    for (int i = 0; i < d.linhas(); ++i) {
        QStringList v;
        for (const QString& c : colunas)
            v << d.valor(i, c).toString();
        r << v.join(QLatin1Char('|'));
    }
    return r;
}
}  // namespace

TEST_F(EntradasDifTeste, EntradasEResumosDoDia) {
    auto logica = nova();
    logica->defineParametro(QStringLiteral("linha"), QStringLiteral("1"));
    logica->defineParametro(QStringLiteral("data"),
                            Consulta::escalar(QStringLiteral("SELECT current_date")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_TRUE(logica->valida());
    logica->roda();
    // The demo's first two destination types, whichever data brought them.
    const QString tipo1 = banco->valorComoAdministrador(
        QStringLiteral("SELECT descricao FROM velta_pec.tipificacao_gado ORDER BY id_tipificacao_gado LIMIT 1"));
    const QString tipo2 = banco->valorComoAdministrador(
        QStringLiteral("SELECT descricao FROM velta_pec.tipificacao_gado ORDER BY id_tipificacao_gado OFFSET 1 LIMIT 1"));
    // Row 9002 has no destination and no contusion quarter, so those fields are empty. Its exit
    // weight is 0, which is the carcass still inside. Weights compare as text with three decimals.
    EXPECT_EQ(linhas(logica->dadosPrincipais(), {"SEQUENCIA_ABATE", "MOTIVO", "DESTINO", "GRAU_MUTILACAO", "QUARTO_CONTUSAO",
                                                "PESO_ENTRADA", "PESO_SAIDA"}),
              (QStringList{"9001|CT - Contusão|" + tipo1 + "||TR - Traseiro|283.150|280.700",
                           "9002|AB - Abscesso||1 - Leve||301.650|0",
                           "9003|CT - Contusão|" + tipo2 + "||DI - Dianteiro|275.250|268.850"}));
    // The reason summary counts CT twice (9001 and 9003) and AB once.
    EXPECT_EQ(linhas(logica->resumoMotivos(), {"MOTIVO", "QTDE"}), (QStringList{"AB - Abscesso|1", "CT - Contusão|2"}));
    // The first destination summary row has an empty description and counts 1, which is the entry
    // without a destination.
    EXPECT_EQ(linhas(logica->resumoDestinos(), {"DESTINO", "QTDE"}).value(0), QStringLiteral("|1"));

    const QString texto = textoPdf(MontadorRelatorio().monta(*logica->relatorio()));
    for (const char* esperado : {"Inspeção DIF", "R22", "Linha de Produção:", "1 - Abate Bovinos", "Data Produção:",
                                 "Lote", "Seq", "Brinco", "Motivo", "Destino", "Mutilação", "Contusão", "Peso",
                                 "Entrada", "Saída", "283,150", "0,000", "Resumo", "Resumo por Destino", "Quantidade",
                                 "Total", "MORVANTA Software"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // Whole tags, not cut at the column's edge.
    for (int i = 0; i < logica->dadosPrincipais().linhas(); ++i) {
        const QString brinco = logica->dadosPrincipais().valor(i, QStringLiteral("NUMERO_BRINCO")).toString();
        EXPECT_TRUE(texto.contains(brinco)) << brinco.toStdString();
    }
}

TEST_F(EntradasDifTeste, SemLinhaOuDataOAvisoNomeiaOFiltro) {
    // While this object exists, warnings are collected in its avisos list instead of being shown,
    // in the order they were raised.
    DialogosRoteirizados dialogos;
    auto logica = nova();
    // Sets the internal parameter names directly. A null production line must fail validation with
    // the first warning.
    logica->valores().define(QStringLiteral("p_linha_producao"), QVariant());
    EXPECT_FALSE(logica->valida());
    logica->valores().define(QStringLiteral("p_linha_producao"), 1);
    // Once the line is set, an invalid date fails validation with the second warning. The expected
    // list follows that call order.
    logica->valores().define(QStringLiteral("p_DataAbate"), QDate());
    EXPECT_FALSE(logica->valida());
    EXPECT_EQ(dialogos.avisos, (QStringList{"Por favor informe a Linha Produção!", "Data inválida!"}));
}
