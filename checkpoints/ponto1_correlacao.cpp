#include "checkpoints/ponto1_correlacao.h"

#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "module/conjunto_dados.h"
#include "module/consulta.h"
#include "module/erro_banco.h"

#include <QDateTime>

namespace {

const QString servicoEcoTrace = QStringLiteral("ECOTRACE");

// One row: the property's fiscal numbers, else the owner's; the last number of the lot's range
// counted from the lowest sequence the lot has recorded.
const QString sqlCorrelacionamento = QStringLiteral(
    "SELECT CAST(r.data_abate AS date) AS data_abate,\n"
    "       coalesce(nullif(btrim(pr.cnpj_propriedade), ''), en.cpf_cnpj)\n"
    "         AS st_forn_cpf_cnpj,\n"
    "       coalesce(nullif(btrim(pr.inscricao_produtor), ''), en.rg_inscricao)\n"
    "         AS st_forn_ie,\n"
    "       velta_pec.pkg_nota_fiscal_produtor__concatena_nota_produtor(\n"
    "         oc.id_ordem_compra_gado) AS forn_nfs,\n"
    "       oc.id_ordem_compra_gado || '-' || la.sequencia AS nr_lote_abate,\n"
    "       r.sequencia_abate AS nr_sequencial,\n"
    "       (SELECT min(r2.sequencia_abate) FROM velta_pec.registro_abate r2\n"
    "         WHERE r2.id_lote_abate = :id_lote_abate_2)\n"
    "         + (SELECT coalesce(sum(lc.quantidade), 0)\n"
    "              FROM velta_pec.lote_abate_curral lc\n"
    "             WHERE lc.id_lote_abate = la.id_lote_abate) - 1 AS nr_sequencial_final,\n"
    "       la.sequencia AS id_escala_abate,\n"
    "       r.id_registro_abate\n"
    "  FROM velta_pec.lote_abate la\n"
    "  JOIN velta_pec.ordem_compra_gado oc\n"
    "    ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  LEFT JOIN velta_pec.propriedade_rural pr\n"
    "         ON pr.id_propriedade_rural = oc.id_propriedade_rural\n"
    "  LEFT JOIN velta_ven.entidade en ON en.id_entidade = oc.id_entidade_proprietario\n"
    "  JOIN velta_pec.registro_abate r ON r.id_registro_abate = :id_registro_abate\n"
    " WHERE la.id_lote_abate = :id_lote_abate_1");

// The withdrawal, under the correlation's identifier so that the office finds both rows.
const QString sqlRetirada = QStringLiteral(
    "SELECT velta_mat.pkg_integracao_log__inserir_log_ecotrace(\n"
    "         rc.id_integracao_recurso, :datahora,\n"
    "         'Lote ' || la.id_ordem_compra_gado || '-' || la.sequencia\n"
    "           || ' - Sequêncial ' || r.sequencia_abate,\n"
    "         rc.id_integracao_recurso, 'Registro Removido', NULL, NULL, :mensagem)\n"
    "  FROM velta_pec.registro_abate r\n"
    "  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
    "  JOIN velta_mat.integracao_api a\n"
    "    ON a.id_integracao_api = (SELECT min(x.id_integracao_api)\n"
    "                                FROM velta_mat.integracao_api x\n"
    "                               WHERE x.nome = 'ECOTRACE')\n"
    "  LEFT JOIN velta_mat.integracao_recurso rc\n"
    "         ON rc.id_integracao_api = a.id_integracao_api\n"
    "        AND rc.nome_recurso = 'EnviaCorrelacionamentoAbate'\n"
    " WHERE r.id_registro_abate = :id");

}  // namespace

bool EcoTraceConfigurado(const QSqlDatabase& banco) {
    return Consulta(conexaoOuPrincipal(banco),
                    QStringLiteral("SELECT id_integracao_api FROM velta_mat.integracao_api "
                                   " WHERE nome = 'ECOTRACE'"))
        .abrePrimeira();
}

QString EnviaCorrelacionamentoEcoTrace(const TRegistroAbate& reg, int empresa,
                                       const QSqlDatabase& banco) {
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    const TFMXAutenticacao conta(db, 0, servicoEcoTrace, empresa);
    TFMXEcoTrace cliente(conta.HOST(), conta.portaServico());
    cliente.setCodigoEmpresaAutenticacao(empresa);
    cliente.setSQLConexao(db);

    Consulta q(db, sqlCorrelacionamento);
    const qint64 lote = reg.idLoteAbate.toLongLong();
    q.param(QStringLiteral("id_lote_abate_1"), lote)
        .param(QStringLiteral("id_lote_abate_2"), lote)
        .param(QStringLiteral("id_registro_abate"), reg.idRegistroAbate.toLongLong());
    ConjuntoDados linha = ConjuntoDados::de(q);
    if (!linha.vazio())
        cliente.setIdentificador(
            QStringLiteral("Lote %1 - Sequêncial %2")
                .arg(linha.valor(QStringLiteral("nr_lote_abate")).toString())
                .arg(linha.valor(QStringLiteral("nr_sequencial")).toLongLong()));
    if (!cliente.EnviaCorrelacionamentoAbateEcotraceMETODO(&linha))
        throw ErroVelta(cliente.MSGRetorno().isEmpty()
                            ? QStringLiteral("Correlacionamento não aceito pelo EcoTrace.")
                            : cliente.MSGRetorno());
    return cliente.recusaDoServico();
}

void RegistraRetiradaCorrelacionamento(const QVariant& idRegistroAbate, const QSqlDatabase& banco) {
    Consulta(conexaoOuPrincipal(banco), sqlRetirada)
        .param(QStringLiteral("datahora"),
               QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss")))
        .param(QStringLiteral("mensagem"),
               QStringLiteral("Registro de abate removido: falhou a impressão da etiqueta de "
                              "identificação. O correlacionamento já enviado não foi desfeito no "
                              "EcoTrace; ao confirmar o animal de novo, outro é enviado."))
        .param(QStringLiteral("id"), idRegistroAbate.toLongLong())
        .executa();
}
