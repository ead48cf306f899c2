#include "checkpoints/ponto1_gravacao.h"

#include "checkpoints/ponto1_correlacao.h"
#include "checkpoints/sequencia_abate.h"
#include "devices/codigos_campo.h"
#include "ecotrace/falhas_ecotrace.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/sql_recurso.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>

#include <libpq-fe.h>

namespace {

const QString pontoLinha = QStringLiteral("CAL");
const QString pontoCurral = QStringLiteral("CUR");
const QString resultadoNaoElegivel = QStringLiteral("NE");
const QString mensagemFalhaCorrelacao =
    QStringLiteral("Falha na Integração Ecotrace - Correlacionamento");
constexpr int atalhoBrinco = CodigoCampo::F2;
constexpr int atalhoLote = CodigoCampo::F3;
constexpr int atalhoCracha = CodigoCampo::F4;
constexpr int atalhoConfirma = CodigoCampo::F12;
constexpr int atalhoNenhum = CodigoCampo::SomenteAtualiza;
// A sequence number another writer took without the day's lock is drawn again this many times.
constexpr int tentativasSequencia = 3;

// Rolls back what an earlier step left open on the session; a session without an open
// transaction is left alone (a ROLLBACK there only makes the server warn).
void desfazTransacaoAberta(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    // The driver's handle names libpq's connection by its struct tag.
    if (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0) {
        PGconn* sessao = *static_cast<PGconn* const*>(handle.constData());
        // A statement kept prepared leaves its finished result on the session until the next one
        // is sent: collected here, so the session tells whether a transaction is open.
        if (sessao && PQtransactionStatus(sessao) == PQTRANS_ACTIVE)
            while (PGresult* resto = PQgetResult(sessao))
                PQclear(resto);
        if (sessao && PQtransactionStatus(sessao) == PQTRANS_IDLE)
            return;
    }
    db.rollback();
}

// A text column: empty stays Null.
QVariant textoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

bool desclassificaNoDestino(const RegrasMotivos& regras, const QString& motivo) {
    const auto regra = regras.constFind(motivo);
    return regra != regras.cend() && regra->desclassifica.value_or(false);
}

bool brincoReal(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas) {
    return !siglas.ehSigla(reg.numeroBrinco);
}

bool linhaSemBrincoComDia(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas) {
    return reg.anomalias.DIA.desclassificado &&
           (reg.numeroBrinco == siglas.SB || reg.numeroBrinco == siglas.SB_EX) &&
           reg.Gta.qtdDIAGTA > 0;
}

bool contaPreAbate(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas) {
    return reg.anomalias.desclassificadoPreAbate && reg.anomalias.validarPreAbate &&
           brincoReal(reg, siglas);
}

QString mensagemBrincoRegistrado(qint64 sequencia) {
    return QStringLiteral("Atenção! Brinco já registrado na sequência ") +
           QString::number(sequencia).rightJustified(3, QLatin1Char('0'));
}

// The sequence of a record of the date that already carries this DIA, if any.
std::optional<qint64> sequenciaDoDia(const QSqlDatabase& db, const QDate& data,
                                     const QVariant& idDia) {
    Consulta q(db, QStringLiteral("SELECT r.sequencia_abate FROM velta_pec.registro_abate r\n"
                                  " WHERE r.data_abate = :data AND r.id_dia = :dia\n"
                                  " ORDER BY r.sequencia_abate LIMIT 1"));
    q.param(QStringLiteral("data"), data).param(QStringLiteral("dia"), idDia.toLongLong());
    if (!q.abrePrimeira())
        return std::nullopt;
    return q.valor(0).toLongLong();
}

// What the write reads behind the day's numbering lock (one statement).
struct Verificacoes {
    bool loteCompleto = false;
    std::optional<qint64> sequenciaDoDia;  // of a record of the date with the animal's DIA
    qint64 maiorSequencia = 0;             // highest of the date (0: none)
    qint64 id = 0;                         // the new record's
};

Verificacoes verificaSobTrava(const QSqlDatabase& db, const TRegistroAbate& reg,
                              const QDate& dataAbate, int empresaSequencia) {
    Consulta q(db, sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_verificacoes_gravacao.sql")));
    q.mantemPreparada()
        .param(QStringLiteral("lote"), reg.temLote() ? QVariant(reg.idLoteAbate.toLongLong())
                                                     : QVariant(QMetaType::fromType<qlonglong>()))
        .param(QStringLiteral("data"), dataAbate)
        .param(QStringLiteral("dia"), reg.DIA.idDIA.isNull()
                                          ? QVariant(QMetaType::fromType<qlonglong>())
                                          : QVariant(reg.DIA.idDIA.toLongLong()))
        .param(QStringLiteral("empresa"), empresaSequencia);
    q.abrePrimeira();
    Verificacoes v;
    v.loteCompleto = q.valor(QStringLiteral("lote_completo")).toBool();
    if (!q.nulo(QStringLiteral("sequencia_do_dia")))
        v.sequenciaDoDia = q.inteiro(QStringLiteral("sequencia_do_dia"));
    v.maiorSequencia = q.inteiro(QStringLiteral("maior_sequencia"));
    v.id = q.inteiro(QStringLiteral("id"));
    return v;
}

// What one attempt wrote, to be handed to the screen after the commit.
struct Gravado {
    qint64 id = 0;
    qint64 sequencia = 0;
    QString brinco;
    QString resultado;
    QString recusaEcoTrace;
};

// The history rows as the record's statement takes them: a JSON array of {resultado, motivo,
// ponto}, an empty result or point and a null motive travelling as Null.
QString historicoEmJson(const QVector<LinhaHistorico>& linhas) {
    const auto vazioNulo = [](const QString& s) {
        return s.isEmpty() ? QJsonValue() : QJsonValue(s);
    };
    QJsonArray valores;
    for (const LinhaHistorico& l : linhas) {
        valores.append(QJsonObject{
            {QStringLiteral("resultado"), vazioNulo(l.resultado)},
            {QStringLiteral("motivo"), l.motivo.isNull() ? QJsonValue() : QJsonValue(l.motivo)},
            {QStringLiteral("ponto"), vazioNulo(l.ponto)}});
    }
    return QString::fromUtf8(QJsonDocument(valores).toJson(QJsonDocument::Compact));
}

Gravado gravaNaTransacao(const TRegistroAbate& reg, const TParametros& parametros,
                         const TSiglaRastreabilidade& siglas, const QDate& dataAbate,
                         bool ecoTraceConfigurado, const QStringList& motivosManuais,
                         int brincoManual, QSqlDatabase db) {
    const bool porEmpresa = parametros.tipo_sequencia_abate == QLatin1String("E");
    desfazTransacaoAberta(db);
    Transacao transacao(db);

    // Every later read of the day's numbers happens behind this lock, so two stations never
    // draw the same sequence number or record the same DIA twice. It is a statement of its own:
    // what follows must read what the station that held the lock before has committed.
    Consulta(db, QStringLiteral(
                     "SELECT velta_pec.pkg_registro_abate__bloqueia_numeracao(:data, :empresa)"))
        .mantemPreparada()
        .param(QStringLiteral("data"), dataAbate)
        .param(QStringLiteral("empresa"), porEmpresa ? parametros.defaultCompany : 0)
        .executa();

    const Verificacoes v =
        verificaSobTrava(db, reg, dataAbate, porEmpresa ? parametros.defaultCompany : 0);
    // Another station may have filled the lot since this animal was read.
    if (reg.temLote() && v.loteCompleto)
        throw RecusaConfirmacao(QStringLiteral("LOTE ENCERRADO!"), true, atalhoLote);
    if (!reg.DIA.idDIA.isNull() && v.sequenciaDoDia)
        throw RecusaConfirmacao(mensagemBrincoRegistrado(*v.sequenciaDoDia), false, atalhoBrinco);

    Gravado g;
    g.id = v.id;
    const ContextoSequenciaAbate contexto{dataAbate, parametros.defaultCompany, reg.idLoteAbate,
                                          parametros.buscaSequenciaRastreabilidade,
                                          parametros.tipo_sequencia_abate};
    g.sequencia = SequenciaAbateDaFaixaDoLote(contexto, db).value_or(v.maiorSequencia + 1);
    // Where the company identifies animals by their sequence, that is their tag number.
    TRegistroAbate animal = reg;
    if (parametros.codigoPaisEmpresa == QLatin1String("5860"))
        animal.numeroBrinco = QString::number(g.sequencia);
    g.brinco = animal.numeroBrinco;
    g.resultado = ResultadoDoAnimal(animal, siglas);

    QVariant cracha;
    if (parametros.metodoEtiqueta() && parametros.crachaNestePonto())
        cracha = crachaDaSequencia(g.sequencia);
    else if (animal.numeroCracha != QLatin1String("?"))
        cracha = textoOuNulo(animal.numeroCracha);

    const QStringList motivos = MotivosConsultados(animal, siglas, motivosManuais);
    const RegrasMotivos regras =
        motivos.isEmpty() ? RegrasMotivos()
                          : CarregaRegrasMotivos(motivos, animal.destino.siglaDestinoAbate, db);
    Consulta insere(db, sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_insere_registro.sql")));
    insere.mantemPreparada()
        .param(QStringLiteral("id"), g.id)
        .param(QStringLiteral("data"), dataAbate)
        .param(QStringLiteral("empresa"), parametros.defaultCompany)
        .param(QStringLiteral("cracha"), cracha)
        .param(QStringLiteral("brinco"), textoOuNulo(animal.numeroBrinco))
        .param(QStringLiteral("dia"), animal.DIA.idDIA)
        .param(QStringLiteral("lote"), animal.idLoteAbate)
        .param(QStringLiteral("sequencia"), g.sequencia)
        .param(QStringLiteral("sexo"), textoOuNulo(animal.sexo.trimmed()))
        .param(QStringLiteral("idade"), animal.idade.idFaixa)
        .param(QStringLiteral("meses"), animal.idade.meses)
        .param(QStringLiteral("raca"), animal.raca.idRaca)
        .param(QStringLiteral("resultado"), g.resultado)
        .param(QStringLiteral("manual"), brincoManual)
        .param(QStringLiteral("linha"), animal.idLinhaAbate)
        .param(QStringLiteral("especie"), animal.especie.idEspecieGado)
        .param(QStringLiteral("recebimento"), animal.id_recebimento_gado)
        .param(QStringLiteral("rfid"), textoOuNulo(animal.tagRFID))
        .param(QStringLiteral("tipificacao"), animal.Tipificacao.idTipificacao)
        .param(QStringLiteral("qualidade"), animal.Qualidade.idQualidade)
        .param(QStringLiteral("linhas"),
               historicoEmJson(HistoricoDoAnimal(animal, siglas, motivosManuais, g.resultado, regras)))
        .executa();

    QString correlacaoEnviada;
    if (ecoTraceConfigurado) {
        animal.idRegistroAbate = g.id;
        animal.sequenciaAbate = g.sequencia;
        try {
            g.recusaEcoTrace = EnviaCorrelacionamentoEcoTrace(animal, parametros.defaultCompany, db,
                                                              &correlacaoEnviada);
        } catch (const std::exception& e) {
            throw RecusaConfirmacao(mensagemFalhaCorrelacao, true, atalhoConfirma, textoDaFalha(e));
        }
    }
    try {
        transacao.confirma();
    } catch (...) {
        // EcoTrace holds a correlation that no record backs: the office must find it.
        if (!correlacaoEnviada.isEmpty())
            RegistraCorrelacaoSemRegistro(correlacaoEnviada);
        throw;
    }
    return g;
}

// The rule a unique or exclusion constraint of the record enforces, named in the server's
// message.
enum class Violacao { Nenhuma, Sequencia, Dia, Brinco, Cracha, Rfid };

Violacao violacaoDe(const ErroBanco& erro) {
    if (erro.sqlState() != QLatin1String("23505") && erro.sqlState() != QLatin1String("23P01"))
        return Violacao::Nenhuma;
    const QString texto = erro.mensagem();
    const std::pair<const char*, Violacao> regras[] = {
        {"registro_abate_sequencia_unica", Violacao::Sequencia},
        {"registro_abate_dia_unico", Violacao::Dia},
        {"registro_abate_brinco_unico", Violacao::Brinco},
        {"registro_abate_cracha_unico", Violacao::Cracha},
        {"registro_abate_rfid_unico", Violacao::Rfid},
    };
    for (const auto& [nome, violacao] : regras)
        if (texto.contains(QLatin1String(nome)))
            return violacao;
    return Violacao::Nenhuma;
}

// The operator's message for a record another station wrote first.
RecusaConfirmacao recusaDe(Violacao violacao, const ErroBanco& erro, const TRegistroAbate& reg,
                           const QDate& dataAbate, const QSqlDatabase& db) {
    switch (violacao) {
        case Violacao::Dia: {
            const auto sequencia = sequenciaDoDia(db, dataAbate, reg.DIA.idDIA);
            return {mensagemBrincoRegistrado(sequencia.value_or(0)), false, atalhoBrinco};
        }
        case Violacao::Brinco:
            return {QStringLiteral("Brinco já foi lido"), true, atalhoBrinco};
        case Violacao::Cracha:
            return {QStringLiteral("Crachá já lido nesta data de abate (") +
                        dataAbate.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"),
                    false, atalhoCracha};
        case Violacao::Rfid:
            return {QStringLiteral("O Identificador RFID já foi lido neste lote!"), false,
                    atalhoNenhum};
        case Violacao::Sequencia:
        case Violacao::Nenhuma:
            break;
    }
    return {QStringLiteral("Sequência de abate gravada por outra estação. Confirme novamente!"),
            true, atalhoConfirma, erro.mensagem()};
}

}  // namespace

RecusaConfirmacao::RecusaConfirmacao(const QString& mensagem_, bool vermelha_, int atalho_,
                                     const QString& tecnica_)
    : std::runtime_error(mensagem_.toStdString()),
      mensagem(mensagem_),
      vermelha(vermelha_),
      atalho(atalho_),
      tecnica(tecnica_) {}

QString ResultadoDoAnimal(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas) {
    if (reg.numeroBrinco == siglas.SB || reg.numeroBrinco == siglas.NR)
        return QStringLiteral("NR");
    if (reg.numeroBrinco == siglas.SB_EX)
        return QStringLiteral("EX");
    const TAnomalia& a = reg.anomalias;
    const bool conta = (a.validarPreAbate && a.desclassificadoPreAbate) || a.DIA.conta() ||
                       a.sexo.conta() || a.idade.conta() || a.raca.conta() || a.cronologia.conta();
    return conta ? resultadoNaoElegivel : QStringLiteral("EX");
}

QStringList MotivosConsultados(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas,
                               const QStringList& motivosManuaisMarcados) {
    QStringList motivos;
    if (linhaSemBrincoComDia(reg, siglas))
        motivos << siglas.SB;
    motivos << motivosManuaisMarcados;
    if (reg.anomalias.cronologia.conta())
        motivos << reg.anomalias.cronologia.siglaMotivo;
    if (contaPreAbate(reg, siglas))
        for (const TAnomaliaItem& item : reg.anomalias.preAbate)
            motivos << item.siglaMotivo;
    motivos.removeDuplicates();
    return motivos;
}

QVector<LinhaHistorico> HistoricoDoAnimal(const TRegistroAbate& reg,
                                          const TSiglaRastreabilidade& siglas,
                                          const QStringList& motivosManuaisMarcados,
                                          const QString& resultado, const RegrasMotivos& regras) {
    const TAnomalia& a = reg.anomalias;
    const bool real = brincoReal(reg, siglas);
    // An empty result takes the one its motive implies.
    const auto resultadoDe = [&regras](const QString& r, const QString& motivo) {
        return r.isEmpty() ? regras.value(motivo).resultado : r;
    };
    QVector<LinhaHistorico> linhas;
    const auto anota = [&](const TAnomaliaItem& item, bool condicao) {
        if (item.conta() && condicao)
            linhas.append({resultadoDe(resultado, item.siglaMotivo), item.siglaMotivo, pontoLinha});
    };

    anota(a.DIA, real);
    if (linhaSemBrincoComDia(reg, siglas) && desclassificaNoDestino(regras, siglas.SB))
        linhas.append({resultadoNaoElegivel, siglas.SB, pontoLinha});
    anota(a.sexo, real);
    anota(a.sexoRecebimento, true);
    anota(a.idade, real);
    // The chronology item carries no result of its own: its motive's result for the
    // destination, and "NE" when the destination gives none.
    if (a.cronologia.conta()) {
        const QString doMotivo = resultadoDe(a.cronologia.resultadoClassificacao, a.cronologia.siglaMotivo);
        linhas.append({doMotivo.isEmpty() ? resultadoNaoElegivel : doMotivo, a.cronologia.siglaMotivo, pontoLinha});
    }
    anota(a.raca, real);
    for (const QString& motivo : motivosManuaisMarcados) {
        const auto regra = regras.constFind(motivo);
        if (regra != regras.cend() && regra->desclassifica.has_value())
            linhas.append({*regra->desclassifica ? resultadoNaoElegivel : QStringLiteral("EX"),
                           motivo, pontoLinha});
    }
    if (contaPreAbate(reg, siglas))
        for (const TAnomaliaItem& item : a.preAbate)
            if (desclassificaNoDestino(regras, item.siglaMotivo))
                linhas.append({resultadoDe(item.resultadoClassificacao, item.siglaMotivo),
                               item.siglaMotivo, pontoCurral});
    return linhas;
}

QString GravaRegistroAbate(TRegistroAbate& reg, const TParametros& parametros,
                           const TSiglaRastreabilidade& siglas, const QDate& dataAbate,
                           bool ecoTraceConfigurado, const QStringList& motivosManuaisMarcados,
                           int brincoManual, const QSqlDatabase& banco) {
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    for (int tentativa = 1;; ++tentativa) {
        try {
            const Gravado g =
                gravaNaTransacao(reg, parametros, siglas, dataAbate, ecoTraceConfigurado,
                                 motivosManuaisMarcados, brincoManual, db);
            reg.idRegistroAbate = g.id;
            reg.sequenciaAbate = g.sequencia;
            reg.numeroBrinco = g.brinco;
            reg.resultadoClassificacao = g.resultado;
            return g.recusaEcoTrace;
        } catch (const ErroBanco& erro) {
            // Another station held the day's numbering longer than a station waits for it.
            if (erro.sqlState() == QLatin1String("55P03"))
                throw RecusaConfirmacao(erro.mensagem(), true, atalhoConfirma);
            // A constraint stopped a record that another station wrote first.
            const Violacao violacao = violacaoDe(erro);
            if (violacao == Violacao::Nenhuma)
                throw;
            if (violacao == Violacao::Sequencia && tentativa < tentativasSequencia)
                continue;
            throw recusaDe(violacao, erro, reg, dataAbate, db);
        }
    }
}

void RemoveRegistroAbate(const QVariant& idRegistroAbate, const QSqlDatabase& banco) {
    QSqlDatabase db = conexaoOuPrincipal(banco);
    desfazTransacaoAberta(db);
    Transacao transacao(db);
    RegistraRetiradaCorrelacionamento(idRegistroAbate, db);
    // The history rows go with the record (their key cascades).
    Consulta(db, QStringLiteral("DELETE FROM velta_pec.registro_abate\n"
                                " WHERE id_registro_abate = :id_registro_abate"))
        .param(QStringLiteral("id_registro_abate"), idRegistroAbate.toLongLong())
        .executa();
    transacao.confirma();
}
