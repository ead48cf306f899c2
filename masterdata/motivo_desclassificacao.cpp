/*
 * Reads and writes disqualification reasons, their rule for each origin and destination, and their
 * quartering product releases, using parameterised queries, several taken from SQL resource files.
 * A save runs through grava in a fixed order. First confere normalises and validates the reason,
 * and aceitaResultado checks each origin result. Then gravaMotivo writes the reason in its own
 * transaction, and gravaRegras writes both rule lists in a second one. A rule failure therefore
 * leaves the reason saved. le raises ErroVelta and gravaMotivo raises ErroBanco. grava, exclui and
 * the validators report to the operator through dialogos() instead.
 */
#include "masterdata/motivo_desclassificacao.h"

#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

namespace {
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// An empty text is bound as a typed null QString, so the column receives NULL rather than an empty
// string.
QVariant textoOuNulo(const QString& t) {
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}
}  // namespace

// Indexed by PontoVisibilidade. le and gravaMotivo both walk it by index, so its order must follow
// the enum: entry 0 is Curral, entry 8 is Enderecamento.
const char* const MotivosDesclassificacao::kColunasVisibilidade[QuantidadePontos] = {
    "visib_curral", "visib_calha", "visib_cronologia", "visib_dif", "visib_classfinal",
    "visib_ph", "visib_camara", "visib_quarteio", "visib_enderecamento"};

// Only Curral through Quarteio count. With those eight ticked and Enderecamento unticked, the
// result is still true.
bool MotivoDesclassificacao::visibTodos() const {
    for (int i = Curral; i <= Quarteio; ++i)
        if (!visibilidade[i])
            return false;
    return true;
}

// Uses the same range as visibTodos, so Enderecamento keeps whatever value it had.
void MotivoDesclassificacao::marcaTodos(bool marcado) {
    for (int i = Curral; i <= Quarteio; ++i)
        visibilidade[i] = marcado;
}

QString MotivoDesclassificacao::descricaoInterno() const {
    return interno ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

QString MotivosDesclassificacao::sqlLista() {
    return sqlRecurso(QStringLiteral(":/masterdata/motivos_lista.sql"));
}

QString MotivosDesclassificacao::sqlProdutosDisponiveis() {
    return sqlRecurso(QStringLiteral(":/masterdata/motivo_produtos_disponiveis.sql"));
}

// coalesce makes an empty table yield 1. If the highest numero is 41, the new reason gets 42.
// Every other field keeps the struct defaults: active, not internal, no point ticked.
MotivoDesclassificacao MotivosDesclassificacao::novo() const {
    MotivoDesclassificacao m;
    m.novo = true;
    m.codigo = Consulta::escalar(
                   QStringLiteral("SELECT coalesce(max(numero), 0) + 1 FROM velta_pec.motivo_desclassificacao"))
                   .toLongLong();
    return m;
}

// The key sigla comes from column codigo, and the label code from column sigla. Flags count as set
// only when the stored integer is exactly 1. ativoLido keeps the state as read, so a later save
// can tell a fresh deactivation from a reason that was already inactive.
MotivoDesclassificacao MotivosDesclassificacao::le(const QString& sigla) const {
    Consulta c(sqlRecurso(QStringLiteral(":/masterdata/motivo_le.sql")));
    c.param(QStringLiteral("sigla"), sigla);
    if (!c.abrePrimeira())
        throw ErroVelta(QStringLiteral("Motivo %1 não encontrado.").arg(sigla));
    MotivoDesclassificacao m;
    m.sigla = c.texto(QStringLiteral("codigo"));
    m.descricao = c.texto(QStringLiteral("descricao"));
    m.codigo = c.valor(QStringLiteral("numero"));
    m.siglaEtiqueta = c.texto(QStringLiteral("sigla"));
    m.interno = c.inteiro(QStringLiteral("interno")) == 1;
    m.ativo = m.ativoLido = c.inteiro(QStringLiteral("ativo")) == 1;
    m.usuarioDesativacao = c.valor(QStringLiteral("usuario_desativacao"));
    m.dataDesativacao = c.valor(QStringLiteral("data_desativacao"));
    for (int i = 0; i < QuantidadePontos; ++i)
        m.visibilidade[i] = c.inteiro(QString::fromLatin1(kColunasVisibilidade[i])) == 1;
    return m;
}

// Collects the rule rows for one kind, "P" or "D". An ErroBanco during execution or iteration is
// swallowed. The caller then gets the rows read before the failure, which may be none.
QVector<RegraDestino> MotivosDesclassificacao::regras(const QString& sigla, const QString& tipo) const {
    QVector<RegraDestino> linhas;
    try {
        Consulta c(sqlRecurso(QStringLiteral(":/masterdata/motivo_regras_destino.sql")));
        c.param(QStringLiteral("sigla"), sigla).param(QStringLiteral("tipo"), tipo).executa();
        while (c.proximo()) {
            RegraDestino r;
            r.idDestinoAbate = static_cast<int>(c.inteiro(QStringLiteral("id_destino_abate")));
            r.descricao = c.texto(QStringLiteral("descricao"));
            r.prioridade = c.valor(QStringLiteral("prioridade"));
            r.idDestinoAbateMotivo = c.valor(QStringLiteral("id_destino_abate_motivo"));
            r.desclassifica = c.inteiro(QStringLiteral("desclassifica")) == 1;
            r.desclassificacaoLote = c.inteiro(QStringLiteral("desclassificacao_lote")) == 1;
            r.resultado = c.texto(QStringLiteral("resultado_classificacao"));
            linhas << r;
        }
    } catch (const ErroBanco&) {
        // The lists are only shown: what was read stays.
    }
    return linhas;
}

QVector<RegraDestino> MotivosDesclassificacao::procedencias(const QString& sigla) const {
    return regras(sigla, QStringLiteral("P"));
}

QVector<RegraDestino> MotivosDesclassificacao::destinos(const QString& sigla) const {
    return regras(sigla, QStringLiteral("D"));
}

// Lists the products released for the reason, joined to their product codes and ordered by code.
// Unlike regras, an error here propagates to the caller.
QVector<ProdutoLiberado> MotivosDesclassificacao::produtos(const QString& sigla) const {
    Consulta c(QStringLiteral("SELECT p.codigo_produto, p.descricao\n"
                              "  FROM velta_pec.motivo_desclass_quarteio q\n"
                              "  JOIN velta_ven.produto p ON p.sequencial_produto = q.sequencial_produto\n"
                              " WHERE q.sigla_motivo_desclassificacao = :sigla ORDER BY p.codigo_produto"));
    c.param(QStringLiteral("sigla"), sigla).executa();
    QVector<ProdutoLiberado> lista;
    while (c.proximo())
        lista << ProdutoLiberado{c.texto(QStringLiteral("codigo_produto")), c.texto(QStringLiteral("descricao"))};
    return lista;
}

// The comparison is made after trimming and uppercasing, so " nr " is accepted. For "XX", the
// warning quotes the text exactly as typed and the method returns false.
bool MotivosDesclassificacao::aceitaResultado(const QString& valor) {
    const QString v = valor.trimmed().toUpper();
    if (v == QLatin1String("NE") || v == QLatin1String("NR") || v == QLatin1String("EX"))
        return true;
    dialogos().aviso(QStringLiteral("Atenção!\n\nNão é Permitido informar %1 no Resultado de Desclassificação.\n"
                                    "Informe NE ou NR.")
                         .arg(valor));
    return false;
}

// The three texts are normalised in place before any check, so the caller's struct is trimmed and
// uppercased even when the save is then refused. The checks run in order, and the first failure
// warns the operator and stops. An internal reason may never be saved inactive.
bool MotivosDesclassificacao::confere(MotivoDesclassificacao& m) const {
    m.sigla = m.sigla.trimmed().toUpper();
    m.descricao = m.descricao.trimmed().toUpper();
    m.siglaEtiqueta = m.siglaEtiqueta.trimmed().toUpper();
    if (m.novo && !m.ativo) {
        dialogos().aviso(QStringLiteral("Atenção! Não é permitido inserir um motivo Inativo "));
        return false;
    }
    if (m.interno && !m.ativo) {
        dialogos().aviso(QStringLiteral("Atenção! Não é permitido desativar um motivo interno!"));
        return false;
    }
    if (m.sigla.isEmpty()) {
        dialogos().aviso(QStringLiteral("O campo 'Sigla' precisa ser informado."));
        return false;
    }
    if (m.descricao.isEmpty()) {
        dialogos().aviso(QStringLiteral("O campo 'Descrição' precisa ser informado."));
        return false;
    }
    return true;
}

void MotivosDesclassificacao::gravaMotivo(MotivoDesclassificacao& m) {
    // Who deactivated a reason and when is stamped as it happens, and cleared when it comes back.
    if (!m.ativo && (m.novo || m.ativoLido)) {
        m.usuarioDesativacao = RetornaUsuario();
        m.dataDesativacao = DataHoraServidor();
    } else if (m.ativo) {
        m.usuarioDesativacao = QVariant(QMetaType::fromType<QString>());
        m.dataDesativacao = QVariant(QMetaType::fromType<QDateTime>());
    }
    // A new reason is inserted; a stored one is updated.
    Consulta c(sqlRecurso(m.novo ? QStringLiteral(":/masterdata/motivo_insere.sql")
                                 : QStringLiteral(":/masterdata/motivo_atualiza.sql")));
    c.param(QStringLiteral("sigla"), m.sigla)
        .param(QStringLiteral("descricao"), m.descricao)
        .param(QStringLiteral("numero"), m.codigo.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : m.codigo)
        .param(QStringLiteral("etiqueta"), textoOuNulo(m.siglaEtiqueta))
        .param(QStringLiteral("ativo"), m.ativo ? 1 : 0)
        .param(QStringLiteral("usuario"), m.usuarioDesativacao)
        .param(QStringLiteral("data"), m.dataDesativacao);
    for (int i = 0; i < QuantidadePontos; ++i)
        c.param(QString::fromLatin1(kColunasVisibilidade[i]), m.visibilidade[i] ? 1 : 0);
    // The transaction is opened only after all parameters are bound. A failing executa, or the
    // throw below, leaves before confirma. The write is therefore confirmed only when it found its
    // row.
    Transacao t;
    c.executa();
    // An update that touches no row means the stored reason was deleted, or its key was changed,
    // since it was read.
    if (!m.novo && c.linhasAfetadas() == 0)
        throw ErroBanco(QStringLiteral("Registro não encontrado ou alterado por outro usuário."), QStringLiteral("VELTA"));
    t.confirma();
    // These two assignments happen only after confirmation. From then on, the next save updates
    // instead of inserting, and a deactivation is judged against the saved state.
    m.novo = false;
    m.ativoLido = m.ativo;
}

void MotivosDesclassificacao::gravaRegras(const QString& sigla, const QVector<RegraDestino>& linhas,
                                          bool comResultado) {
    const QString atualiza = sqlRecurso(QStringLiteral(":/masterdata/motivo_atualiza_regra.sql"));
    const QString insere = sqlRecurso(QStringLiteral(":/masterdata/motivo_grava_regra.sql"));
    for (const RegraDestino& r : linhas) {
        // A slaughter destination row has no result of its own: it keeps what is stored ("NE"
        // when the row is new).
        const QVariant resultado = comResultado ? QVariant(r.resultado.trimmed().toUpper())
                                                : QVariant(QMetaType::fromType<QString>());
        // Binds the parameters shared by the update and the insert; the update also binds :id.
        const auto vincula = [&](Consulta& c) {
            c.param(QStringLiteral("destino"), r.idDestinoAbate)
                .param(QStringLiteral("sigla"), sigla)
                .param(QStringLiteral("desclassifica"), r.desclassifica ? 1 : 0)
                .param(QStringLiteral("lote"), r.desclassificacaoLote ? 1 : 0)
                .param(QStringLiteral("resultado"), resultado);
        };
        if (!r.idDestinoAbateMotivo.isNull()) {
            Consulta c(atualiza);
            vincula(c);
            c.param(QStringLiteral("id"), r.idDestinoAbateMotivo);
            c.executa();
            if (c.linhasAfetadas() > 0)
                continue;
        }
        Consulta c(insere);
        vincula(c);
        c.executa();
    }
}

// All validation happens before any write, so Recusada from a check means nothing was stored. A
// database error on the reason itself is shown as an error and also gives Recusada. A rule error
// gives a warning and RegrasFalharam. By then m.novo is already false, so the next attempt updates
// the reason. The rules use m.sigla as normalised by confere.
MotivosDesclassificacao::Gravacao MotivosDesclassificacao::grava(MotivoDesclassificacao& m,
                                                                 const QVector<RegraDestino>& procedencias,
                                                                 const QVector<RegraDestino>& destinos) {
    if (!confere(m))
        return Gravacao::Recusada;
    // Every origin row is checked. The first unacceptable result warns the operator and refuses
    // the whole save.
    for (const RegraDestino& r : procedencias)
        if (!aceitaResultado(r.resultado))
            return Gravacao::Recusada;
    try {
        gravaMotivo(m);
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
        return Gravacao::Recusada;
    }
    try {
        Transacao t;
        gravaRegras(m.sigla, procedencias, true);
        gravaRegras(m.sigla, destinos, false);
        t.confirma();
    } catch (const ErroBanco& e) {
        dialogos().aviso(QStringLiteral("Problemas ao salvar desclassificações por Destino Abate.\n") + e.mensagem(),
                         kAdvertencia);
        return Gravacao::RegrasFalharam;
    }
    return Gravacao::Gravada;
}

// The rules are deleted first, then the reason. If the reason delete touches no row, the throw
// skips confirma, so the rule deletion is not confirmed either. Any ErroBanco is shown to the
// operator and gives false.
bool MotivosDesclassificacao::exclui(const QString& sigla) {
    try {
        // The rules go with the reason, or neither goes.
        Transacao t;
        Consulta regras(QStringLiteral("DELETE FROM velta_pec.destino_abate_motivo WHERE codigo_motivo = :sigla"));
        regras.param(QStringLiteral("sigla"), sigla).executa();
        Consulta motivo(QStringLiteral("DELETE FROM velta_pec.motivo_desclassificacao WHERE codigo = :sigla"));
        motivo.param(QStringLiteral("sigla"), sigla).executa();
        if (motivo.linhasAfetadas() == 0)
            throw ErroBanco(QStringLiteral("Registro não encontrado ou alterado por outro usuário."),
                            QStringLiteral("VELTA"));
        t.confirma();
        return true;
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
        return false;
    }
}

// Looks up the product's sequential number by its code. No such product returns false and writes
// nothing. ON CONFLICT DO NOTHING makes a release that already exists return true without an
// error.
bool MotivosDesclassificacao::incluiProduto(const QString& sigla, const QString& codigoProduto) {
    const QVariant sequencial = BuscaValor(QStringLiteral("velta_ven.produto"), QStringLiteral("sequencial_produto"),
                                           QStringLiteral("codigo_produto"), codigoProduto);
    if (sequencial.isNull())
        return false;
    Transacao t;
    Consulta c(QStringLiteral("INSERT INTO velta_pec.motivo_desclass_quarteio\n"
                              "       (sigla_motivo_desclassificacao, sequencial_produto)\n"
                              "VALUES (:sigla, :produto) ON CONFLICT DO NOTHING"));
    c.param(QStringLiteral("sigla"), sigla).param(QStringLiteral("produto"), sequencial.toLongLong()).executa();
    t.confirma();
    return true;
}

bool MotivosDesclassificacao::excluiProduto(const QString& sigla, const QString& codigoProduto) {
    // An empty code returns false without asking the operator. So does a refusal at the prompt;
    // nothing is touched in either case.
    if (codigoProduto.isEmpty() || !dialogos().pergunta(QStringLiteral("Deseja excluir o Produto Selecionado?")))
        return false;
    Transacao t;
    // USING joins the product table, so the release is matched by product code rather than by
    // sequential number.
    Consulta c(QStringLiteral("DELETE FROM velta_pec.motivo_desclass_quarteio q\n"
                              " USING velta_ven.produto p\n"
                              " WHERE p.sequencial_produto = q.sequencial_produto\n"
                              "   AND q.sigla_motivo_desclassificacao = :sigla AND p.codigo_produto = :codigo"));
    c.param(QStringLiteral("sigla"), sigla).param(QStringLiteral("codigo"), codigoProduto).executa();
    t.confirma();
    // True only when a release row was actually deleted; an unknown code confirms an empty
    // transaction and gives false.
    return c.linhasAfetadas() > 0;
}
