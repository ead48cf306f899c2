/*
 * Checks and side effects for putting a classified carcass into a chamber address. TravaEndereco
 * row-locks the address and its chamber; the validators each return a message when the address is
 * blocked, full, meant for pallets or already holds another product, and nothing when it passes.
 * VerificaDestinoCamara compares the destination priority of the address with that of the carcass
 * and, once the operator confirms, records disqualification reasons through the reasons dialog.
 * Every query runs on the connection in ContextoEndereco, and the date goes to SQL as midnight of
 * the slaughter day.
 */
#include "classification/enderecamento_camara.h"

#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/sql_recurso.h"

namespace {
// The slaughter date as a timestamp at 00:00, the form the SQL resources receive for :data_abate.
QDateTime meiaNoite(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}
const QChar kAspas = QLatin1Char('"');
}  // namespace

void TravaEndereco(const ContextoEndereco& c, const QVariant& idEndereco) {
    // FOR UPDATE locks the address row and the joined chamber row; the lock lasts only while a
    // transaction is open on c.banco, so stations addressing the same place wait on each other
    // here.
    Consulta(c.banco, QStringLiteral(
                          "SELECT 1 FROM velta_mat.endereco_almoxarifado e\n"
                          "  JOIN velta_mat.camara m ON m.id_camara = e.id_camara\n"
                          " WHERE e.id_endereco_almoxarifado = :id FOR UPDATE"))
        .param(QStringLiteral("id"), idEndereco)
        .executa();
}

// Blocked means situacao 'B' plus a blocking history row; the newest such row, by date then id,
// gives the reason shown. No row means the address may be used.
std::optional<QString> F_ValidaEnderecamentoBloqueado(const ContextoEndereco& c, const QVariant& idEndereco) {
    Consulta q(c.banco, QStringLiteral(
                            "SELECT coalesce(m.descricao, '') AS descricao\n"
                            "  FROM velta_mat.endereco_almoxarifado e\n"
                            "  JOIN velta_mat.historico_bloqueio_endereco h\n"
                            "    ON h.id_endereco_almoxarifado = e.id_endereco_almoxarifado\n"
                            "  LEFT JOIN velta_mat.motivo_bloqueio_endereco m\n"
                            "    ON m.id_motivo_bloqueio_endereco = h.id_motivo_bloqueio_endereco\n"
                            " WHERE e.id_endereco_almoxarifado = :id AND e.situacao = 'B' AND h.tipo = 'B'\n"
                            " ORDER BY h.data DESC, h.id_historico_bloqueio_endereco DESC LIMIT 1"));
    q.param(QStringLiteral("id"), idEndereco);
    if (!q.abrePrimeira())
        return std::nullopt;
    // The reason description is coalesced to empty, so a missing reason shows as empty quotes.
    return QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado \rpelo Motivo: ") +
           kAspas + q.texto(QStringLiteral("DESCRICAO")) + kAspas + QStringLiteral(" !");
}

std::optional<QString> ValidaCapacidadeEndereco(const ContextoEndereco& c, const QVariant& idEndereco) {
    // c.parametros must point to loaded parameters.
    const TParametrosClassificacao& p = *c.parametros;
    Consulta q(c.banco, sqlRecurso(QStringLiteral(":/classificacao/capacidade_endereco.sql")));
    q.param(QStringLiteral("id"), idEndereco)
        .param(QStringLiteral("modo"), p.modoClassificacaoFinal)
        .param(QStringLiteral("separadas"), p.bandasSeparadas() ? 1 : 0)
        .param(QStringLiteral("data_abate"), meiaNoite(c.dataAbate));
    // No row covers both an unknown address and one the resource query leaves out as unavailable.
    if (!q.abrePrimeira())
        return QStringLiteral("Operação não permitida! Endereço não localizado ou não disponível!");
    const QString modo = q.texto(QStringLiteral("MODO_ARMAZENAGEM")).trimmed();
    const QString tipo = q.texto(QStringLiteral("TIPO_ENDERECO")).trimmed();
    const QString descricao = q.texto(QStringLiteral("DESCRICAO"));
    // Pieces already there are the sum of the two addressed counts; example 3 + 1 = 4.
    const qint64 pecas = q.inteiro(QStringLiteral("QUANTIDADE_ENDERECADA")) +
                         q.inteiro(QStringLiteral("QTDE_ENDERECADA"));
    const qint64 posicoes = q.inteiro(QStringLiteral("NUMERO_POSICOES"));
    // An empty mode passes; otherwise only 'C' is accepted.
    if (!modo.isEmpty() && modo != QLatin1String("C"))
        return QStringLiteral("Não é permitido endereçar Peças em Endereços configurados\r para "
                              "Armazenar Pallets! Por favor, verifique!");
    // Type 'U' (single) takes at most one piece: any piece present, or ALOCADO = 1, refuses.
    if (tipo == QLatin1String("U") && pecas >= 1)
        return QStringLiteral("Operação não permitida! O Endereço ") + kAspas + descricao + kAspas +
               QStringLiteral(" é do tipo Único e já existe um Peças endereçado!");
    if (tipo == QLatin1String("U") && q.inteiro(QStringLiteral("ALOCADO")) == 1)
        return QStringLiteral("Operação não permitida! Endereço já alocado!");
    // Type 'C' (collective) needs at least one free position: 10 positions with 10 pieces gives 0
    // < 1 and is refused, 9 pieces passes. Other types skip both checks.
    if (tipo == QLatin1String("C") && posicoes - pecas < 1)
        return QStringLiteral("Operação não permitida! O Endereço ") + kAspas + descricao + kAspas +
               QStringLiteral(" é do tipo Coletivo com Capacidade para %1 Peças, e já existem %2 "
                              "Peças endereçadas!")
                   .arg(posicoes)
                   .arg(pecas);
    return std::nullopt;
}

std::optional<QString> F_ValidaEndereco(const ContextoEndereco& c, const QVariant& idEspecie,
                                        const QVariant& idEndereco) {
    const TParametrosClassificacao& p = *c.parametros;
    Consulta e(c.banco, QStringLiteral("SELECT e.descricao, coalesce(e.sequencial_produto, 0) AS produto\n"
                                       "  FROM velta_pec.especie_gado e WHERE e.id_especie_gado = :id"));
    e.param(QStringLiteral("id"), idEspecie);
    // A species that is not found, or whose sequencial_produto is null or 0, is refused.
    if (!e.abrePrimeira() || e.inteiro(QStringLiteral("PRODUTO")) == 0)
        return QStringLiteral("Produto não parametrizado na Espécie de Gado %1 - %2\r! Por favor, verifique!")
            .arg(idEspecie.toString(), e.texto(QStringLiteral("DESCRICAO")));
    Consulta q(c.banco, sqlRecurso(QStringLiteral(":/classificacao/mistura_produtos.sql")));
    q.param(QStringLiteral("id"), idEndereco)
        .param(QStringLiteral("produto"), e.inteiro(QStringLiteral("PRODUTO")))
        .param(QStringLiteral("separadas"), p.bandasSeparadas() ? 1 : 0);
    // The resource returns a row only when another product already sits at the address; no row
    // means no mix.
    if (!q.abrePrimeira())
        return std::nullopt;
    return QStringLiteral("Já existem %1 Peças do Produto %2 - %3\r  endereçadas neste endereço, e não é "
                          "permitido misturar Produtos! Por favor, verifique!")
        .arg(q.inteiro(QStringLiteral("QUANTIDADE")))
        .arg(q.texto(QStringLiteral("CODIGO_PRODUTO")), q.texto(QStringLiteral("DESCRICAO")));
}

// Records result 'NE' at control point 'FIN' for one reason; coalesce stores 'AB' when :banda is
// null, and an existing row for the same record, reason and point is left as it is.
void InsereAnomaliaFinal(const QSqlDatabase& banco, qint64 idRegistro, const QString& motivo,
                         const QString& banda) {
    Consulta(banco, QStringLiteral(
                        "INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
                        "    resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)\n"
                        "VALUES (nextval('velta_pec.sq_historico_anomalia'), :id, 'NE', :motivo, 'FIN',\n"
                        "        coalesce(:banda, 'AB'))\n"
                        "ON CONFLICT (id_registro_abate, motivo_desclassificacao, ponto_controle) DO NOTHING"))
        .param(QStringLiteral("id"), idRegistro)
        .param(QStringLiteral("motivo"), motivo)
        .param(QStringLiteral("banda"), banda)
        .executa();
}

namespace {
// One destination read from the destinos_endereco row: priority, code, description and, for the
// address only, the count of records in the chamber.
struct Destino {
    double prioridade = 0;
    QString sigla;
    QString descricao;
    qint64 registros = 0;
};

// The reasons dialog: reasons visible at addressing that disqualify for the priority and for no
// stricter destination; the ticked ones recorded for every record of the address (and this one).
bool MotivosDesclassificacao(const ContextoEndereco& c, const QVariant& idEndereco, qint64 idRegistro,
                             const QString& banda, double prioridade, const QString& siglaDestino,
                             const QString& siglaEndereco, DialogosClassificacao& dialogos) {
    // The reasons offered are those the resource returns for the priority passed in, which the
    // caller sets one below the compared priority.
    Consulta m(c.banco, sqlRecurso(QStringLiteral(":/classificacao/motivos_enderecamento.sql")));
    m.param(QStringLiteral("prioridade"), prioridade);
    m.executa();
    QVector<OpcaoLista> motivos;
    while (m.proximo())
        motivos.append({m.valor(QStringLiteral("CODIGO")), m.texto(QStringLiteral("DESCRICAO")),
                        m.valor(QStringLiteral("DESTINO"))});
    // Loops until at least one anomaly is recorded, the dialog is cancelled, or the operator
    // declines to pick again.
    for (;;) {
        const auto marcados = dialogos.escolheMotivos(motivos);
        if (!marcados)
            return false;
        // An empty tick list reopens the dialog after the notice.
        if (marcados->isEmpty()) {
            ExibeMensagem(QStringLiteral("Informe ao menos um Motivo de Desclassificação!"), true);
            continue;
        }
        bool inseriu = false;
        // The targets are read again on each pass: the records at the address for the date plus
        // this record, each with its side.
        Consulta alvos(c.banco, sqlRecurso(QStringLiteral(":/classificacao/registros_endereco.sql")));
        alvos.param(QStringLiteral("endereco"), idEndereco)
            .param(QStringLiteral("data_abate"), meiaNoite(c.dataAbate))
            .param(QStringLiteral("id"), idRegistro)
            .param(QStringLiteral("banda"), banda);
        alvos.executa();
        QVector<QPair<qint64, QString>> registros;
        while (alvos.proximo())
            registros.append({alvos.inteiro(QStringLiteral("ID_REGISTRO_ABATE")), alvos.texto(QStringLiteral("BANDA"))});
        for (const auto& [id, lado] : registros) {
            for (const QString& motivo : *marcados) {
                // Inserts only when the reason disqualifies for the destination code and is
                // active, and the record has no FIN anomaly for that reason yet; the unique key
                // behind ON CONFLICT backs this up.
                Consulta ins(c.banco, QStringLiteral(
                    "INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
                    "    resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)\n"
                    "SELECT nextval('velta_pec.sq_historico_anomalia'), :id, 'NE', :motivo, 'FIN', :banda\n"
                    " WHERE EXISTS (SELECT 1 FROM velta_pec.destino_abate_motivo dm\n"
                    "                 JOIN velta_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate\n"
                    "                 JOIN velta_pec.motivo_desclassificacao md ON md.codigo = dm.codigo_motivo\n"
                    "                WHERE dm.codigo_motivo = :motivo AND d.sigla = :sigla\n"
                    "                  AND dm.desclassifica = 1 AND coalesce(md.ativo, 1) = 1)\n"
                    "   AND NOT EXISTS (SELECT 1 FROM velta_pec.historico_anomalia h\n"
                    "                    WHERE h.id_registro_abate = :id AND h.motivo_desclassificacao = :motivo\n"
                    "                      AND h.ponto_controle = 'FIN')\n"
                    "ON CONFLICT (id_registro_abate, motivo_desclassificacao, ponto_controle) DO NOTHING"));
                ins.param(QStringLiteral("id"), id)
                    .param(QStringLiteral("motivo"), motivo)
                    .param(QStringLiteral("banda"), lado)
                    .param(QStringLiteral("sigla"), siglaDestino);
                ins.executa();
                // One inserted row anywhere is enough; a reason that disqualifies nothing for this
                // destination inserts nothing.
                if (ins.linhasAfetadas() > 0)
                    inseriu = true;
            }
        }
        if (inseriu)
            return true;
        // Nothing inserted means the carcass was not demoted: the operator may pick other reasons
        // or give up, which returns false. ::dialogos() is the module's dialogs, not the
        // parameter.
        if (!::dialogos().pergunta(QStringLiteral("Carcaça não foi rebaixada para a procedência de origem %1, "
                                                "deseja informar outro motivo ? ")
                                     .arg(siglaEndereco)))
            return false;
    }
}
}  // namespace

bool VerificaDestinoCamara(const ContextoEndereco& c, const QVariant& idEndereco, qint64 idRegistro,
                           const QString& banda, DialogosClassificacao& dialogos) {
    Consulta q(c.banco, sqlRecurso(QStringLiteral(":/classificacao/destinos_endereco.sql")));
    q.param(QStringLiteral("endereco"), idEndereco)
        .param(QStringLiteral("data_abate"), meiaNoite(c.dataAbate))
        .param(QStringLiteral("id"), idRegistro)
        .param(QStringLiteral("banda"), banda);
    // No destination row: nothing to check.
    if (!q.abrePrimeira())
        return true;
    // Only a warning; the check goes on.
    if (q.inteiro(QStringLiteral("CAMARA_NAO_LIBERADA")) == 1)
        ExibeMensagem(QStringLiteral("Atenção! Câmara não esta liberada no Sistema"), true);
    const Destino endereco{q.real(QStringLiteral("PRIORIDADE_ENDERECO")), q.texto(QStringLiteral("SIGLA_ENDERECO")),
                           q.texto(QStringLiteral("DESCRICAO_ENDERECO")), q.inteiro(QStringLiteral("QTDE_REGISTRO_CAMARA"))};
    const Destino rebaixado{q.real(QStringLiteral("PRIORIDADE_REBAIXADA")), q.texto(QStringLiteral("SIGLA_REBAIXADA")),
                            q.texto(QStringLiteral("DESCRICAO_REBAIXADA")), 0};
    const Destino origem{q.real(QStringLiteral("PRIORIDADE_ORIGEM")), q.texto(QStringLiteral("SIGLA_ORIGEM")),
                         q.texto(QStringLiteral("DESCRICAO_ORIGEM")), 0};
    // A priority of 0 means not set, so the demoted and address priorities fall back to the
    // origin's. P is the carcass side (demoted, else origin), M the address side.
    double P = rebaixado.prioridade != 0 ? rebaixado.prioridade : origem.prioridade;
    const QString D2 = rebaixado.prioridade != 0 ? rebaixado.descricao : origem.descricao;
    const double M = endereco.prioridade != 0 ? endereco.prioridade : origem.prioridade;
    const QString D1 = endereco.prioridade != 0 ? endereco.descricao : origem.descricao;
    QString S = endereco.prioridade != 0 ? endereco.sigla : origem.sigla;
    // The count includes this record: the check starts with the second record of the address.
    if (endereco.registros <= 1)
        return true;
    QString mensagem;
    // First case: the address is at least P and above the origin. Example: origin 1, demoted 2,
    // address 3 gives P 2 and M 3; 3 ≥ 2 and 1 < 3, so P becomes 3, S the origin code, and the
    // reasons are looked up with 2.
    if (M >= P && origem.prioridade < M) {
        mensagem = QStringLiteral("Produto habilitado para %1, não atende requisitos do destino para esta "
                                  "câmara \rEste produto será desclassificado ( %2 ),  deseja continuar?")
                       .arg(origem.descricao, D2);
        P = M;
        S = origem.sigla;
    } else if (M < P) {
        mensagem = QStringLiteral("Produto não atende requisitos do destino definido para esta câmara ( %1  ). "
                                  "\rTodos os produtos endereçados nesta câmara serão desclassificados ( %2 ),"
                                  "\r deseja continuar?")
                       .arg(D1, D2);
    }
    // Neither case, e.g. M ≥ P with the origin already at M or above: nothing to ask.
    if (mensagem.isEmpty())
        return true;
    if (!ConfirmaMensagem(mensagem))
        return false;
    // endereco.sigla is the address's own code for the "not demoted" question, and it may be empty
    // when the address had no priority.
    return MotivosDesclassificacao(c, idEndereco, idRegistro, banda, P - 1, S, endereco.sigla, dialogos);
}
