/*
 * Tests the reconciliation helpers and the error form on errors built by erro. Reconciliacao maps
 * an error's update type and conflict flag to column titles, to the available actions, and to the
 * text rows shown for a chosen action and filter boxes. TReconcileErrorForm puts these on screen
 * and turns the user's choice, and any edited value, into a RespostaReconciliacao.
 */
#include "framework/reconciliacao.h"
#include "framework/treconcile_error_form.h"
#include "tests/support/impressao_qt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {
// Builds an error with two fields, id and nome. nome gets a new value unless the update is a
// deletion, and both fields get old values unless it is an insertion. Only nome gets a current
// value, and only when conflito is set.
ErroReconciliacao erro(TipoAtualizacao tipo, bool conflito) {
    ErroReconciliacao e;
    e.conjunto = QStringLiteral("Main_CDS");
    e.tipo = tipo;
    e.mensagem = QStringLiteral("recusado");
    CampoReconciliacao id{QStringLiteral("id"), {}, {}, {}};
    CampoReconciliacao nome{QStringLiteral("nome"), {}, {}, {}};
    if (tipo != TipoAtualizacao::Exclusao)
        nome.novo = QStringLiteral("Novo");
    if (tipo != TipoAtualizacao::Inclusao) {
        id.antigo = 1;
        nome.antigo = QStringLiteral("Antigo");
    }
    if (conflito)
        nome.atual = QStringLiteral("Outro");
    e.campos = {id, nome};
    return e;
}
}  // namespace

TEST(ReconciliacaoTeste, ColunasPorTipoDeAtualizacao) {
    struct Caso {
        TipoAtualizacao tipo;
        bool conflito;
        QStringList colunas;
    };
    // The conflicting column comes before the original for a change, but last for an insertion or
    // a deletion. A conflict raises the action count from 3 to 5.
    const Caso casos[] = {
        {TipoAtualizacao::Alteracao, false, {"Nome do Campo", "Alteração do Valor", "Valor Original"}},
        {TipoAtualizacao::Alteracao, true,
         {"Nome do Campo", "Alteração do Valor", "Valor Conflitante", "Valor Original"}},
        {TipoAtualizacao::Inclusao, false, {"Nome do Campo", "Inclusão do Valor"}},
        {TipoAtualizacao::Inclusao, true, {"Nome do Campo", "Inclusão do Valor", "Valor Conflitante"}},
        {TipoAtualizacao::Exclusao, false, {"Nome do Campo", "Valor Original"}},
        {TipoAtualizacao::Exclusao, true, {"Nome do Campo", "Valor Original", "Valor Conflitante"}},
    };
    for (const Caso& c : casos) {
        const ErroReconciliacao e = erro(c.tipo, c.conflito);
        EXPECT_EQ(Reconciliacao::colunas(e), c.colunas);
        EXPECT_EQ(Reconciliacao::acoes(e).size(), c.conflito ? 5 : 3);
    }
}

TEST(ReconciliacaoTeste, LinhasSeguemAAcaoEAsCaixas) {
    const ErroReconciliacao e = erro(TipoAtualizacao::Alteracao, true);
    using R = AcaoReconciliacao;
    const auto linhas = [&](R acao, bool conflitantes, bool alterados) {
        QStringList saida;
        for (const QStringList& l : Reconciliacao::linhas(e, acao, conflitantes, alterados,
                                                          {{QStringLiteral("nome"), QStringLiteral("Corrigido")}}))
            saida << l.join(QLatin1Char('|'));
        return saida;
    };
    // With no filter both fields show, and id's missing new and current values print as
    // <Inalterado>. Turning on conflicting-only drops id, whose current value is empty.
    EXPECT_EQ(linhas(R::Pular, false, false),
              (QStringList{"id|<Inalterado>|<Inalterado>|1", "nome|Novo|Outro|Antigo"}));
    EXPECT_EQ(linhas(R::Pular, true, false), QStringList{"nome|Novo|Outro|Antigo"});
    // The action changes the row. Corrigir shows the correction passed in, and Cancelar shows the
    // new value as <Inalterado>. Juntar and Atualizar replace the original with the conflicting
    // value, and Atualizar also shows the new value as <Inalterado>.
    EXPECT_EQ(linhas(R::Corrigir, true, false), QStringList{"nome|Corrigido|Outro|Antigo"});
    EXPECT_EQ(linhas(R::Cancelar, true, false), QStringList{"nome|<Inalterado>|Outro|Antigo"});
    EXPECT_EQ(linhas(R::Juntar, true, false), QStringList{"nome|Novo|Outro|Outro"});
    EXPECT_EQ(linhas(R::Atualizar, true, true), QStringList{"nome|<Inalterado>|Outro|Outro"});
    // An insertion with no conflict leaves no row under the conflicting filter, so a single "<Sem
    // Registros>" row is returned.
    EXPECT_EQ(Reconciliacao::linhas(erro(TipoAtualizacao::Inclusao, false), R::Pular, true, false, {}),
              QVector<QStringList>{QStringList{"<Sem Registros>"}});
    EXPECT_EQ(Reconciliacao::textoValor(QVariant(QByteArray("x"))), QStringLiteral("(Binary)"));
    EXPECT_EQ(Reconciliacao::textoValor(QVariant()), QStringLiteral("<Inalterado>"));
}

TEST(TReconcileErrorFormTeste, SemConflitoTresAcoesECaixasDesligadas) {
    TReconcileErrorForm f(erro(TipoAtualizacao::Exclusao, false));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Erro na Atualização - Main_CDS"));
    EXPECT_EQ(f.ActionGroup->buttons().size(), 3);
    // A deletion without conflict offers three actions, starts on Pular and disables both filter
    // boxes; its table has two columns, matching the table above.
    EXPECT_EQ(f.acaoSelecionada(), AcaoReconciliacao::Pular);
    EXPECT_FALSE(f.ConflictsOnly->isEnabled());
    EXPECT_FALSE(f.ChangedOnly->isEnabled());
    EXPECT_EQ(f.UpdateData->columnCount(), 2);
    // Closing without OK aborts.
    f.reject();
    EXPECT_EQ(f.resposta().acao, AcaoReconciliacao::Abortar);
}

TEST(TReconcileErrorFormTeste, CorrigirEditaONovoValor) {
    TReconcileErrorForm f(erro(TipoAtualizacao::Alteracao, true));
    EXPECT_TRUE(f.ConflictsOnly->isChecked());
    EXPECT_EQ(f.ActionGroup->buttons().size(), 5);
    // The new-value cell of the first row becomes editable only once Corrigir is chosen. Accept
    // then returns the typed text paired with the field name.
    EXPECT_FALSE(f.UpdateData->item(0, 1)->flags() & Qt::ItemIsEditable);
    f.selecionaAcao(AcaoReconciliacao::Corrigir);
    ASSERT_TRUE(f.UpdateData->item(0, 1)->flags() & Qt::ItemIsEditable);
    f.UpdateData->item(0, 1)->setText(QStringLiteral("Digitado"));
    f.accept();
    const RespostaReconciliacao r = f.resposta();
    EXPECT_EQ(r.acao, AcaoReconciliacao::Corrigir);
    ASSERT_EQ(r.corrigidos.size(), 1);
    EXPECT_EQ(r.corrigidos[0].first, QStringLiteral("nome"));
    EXPECT_EQ(r.corrigidos[0].second, QStringLiteral("Digitado"));
}
