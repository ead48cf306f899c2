/*
 * Saves a carcass side's final classification as one transaction. Gravacao reads and locks the
 * slaughter record, runs the checks in a fixed order, links a weighing, writes the record and the
 * weighing, and records the occurrences. Any step may throw Recusa, which GravaClassificacao rolls
 * back and returns as the operator's message. A database error from a weighing claimed by another
 * station at the same time is retried. The steps share the record's values read by leRegistro and
 * the choices in e_, which later steps fill in or overwrite, so the order in executa matters.
 */
#include "classification/gravacao_classificacao.h"

#include "classification/enderecamento_camara.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/sql_recurso.h"

#include <optional>

namespace {

QDateTime meiaNoite(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// Treats a null id and an id of 0 alike as "not informed".
bool nuloOuZero(const QVariant& v) {
    return v.isNull() || v.toLongLong() == 0;
}

// A refusal inside the transaction: it is rolled back and the message returned.
struct Recusa {
    QString mensagem;
    // Set for the "inform everything" style refusals, and passed back as recusaEspera.
    bool espera = false;
};

class Gravacao {
public:
    Gravacao(const PedidoGravacao& p, DialogosClassificacao& d, const QSqlDatabase& banco)
        : p_(p), par_(*p.parametros), dialogos_(d), banco_(banco) {}

    ResultadoGravacao executa();
    // Counts the statements issued through sql() and the address helpers, so that the caller can
    // report them.
    int instrucoes = 0;

private:
    // Every query of the save goes through here, on the save's own connection, so all of them
    // share its transaction.
    Consulta sql(const QString& texto) {
        ++instrucoes;
        return Consulta(banco_, texto);
    }
    // Unwinds the whole save. Nothing written before the throw survives, because the caller rolls
    // back.
    [[noreturn]] static void recusa(const QString& m, bool espera = false) { throw Recusa{m, espera}; }

    void leRegistro();
    void validaAlteracaoEspecie();
    void validaOrdemBandas();
    void validaEndereco();
    void resolveEscolhas();
    void idadeContraDia();
    void idadeDoGenero();
    void cronologia();
    void vinculaPesagem();
    void capacidadeCamara();
    void atualizaRegistro();
    void atualizaPesagem();
    void nomenclatura();
    void gravaOcorrencias();
    void rebaixaPorMotivo(const QString& motivo);

    const PedidoGravacao& p_;
    const TParametrosClassificacao& par_;
    DialogosClassificacao& dialogos_;
    QSqlDatabase banco_;
    ContextoEndereco endereco_;

    // The record as locked.
    QVariant idLote, idEspecieRegistro, idIdadeRegistro, idDia, idRaca, idPesagemRegistro;
    QVariant idClassAuto, idClassAutoB, idQualidadeRegistroB;
    QVariant idDestino, especieA, especieB;
    QString siglaDestino, motivoCrono, procedencia, procedenciaB;
    int classificado = 0, classificadoB = 0, exigeCrono = 0;
    QVariant mesMinimo, mesMaximo;
    // The record's slaughter sequence, compared with the last classified side A in
    // validaOrdemBandas.
    qint64 sequencia = 0;

    // What is written.
    TEscolhasClassificacao e_;
    QVariant idPesagem, classePesagem, enderecoPesagem, nomenclatura_;
    std::optional<double> peso1, peso2;
    // Set by idadeContraDia when a changed age does not disqualify and the record has no other
    // anomalies. It is written as limpa_motivo.
    bool limpaMotivo_ = false;
};

ResultadoGravacao Gravacao::executa() {
    endereco_ = {&par_, p_.dataAbate, banco_};
    // Works on a copy of the choices, because resolveEscolhas and atualizaRegistro overwrite
    // fields of it.
    e_ = p_.escolhas;
    leRegistro();
    validaAlteracaoEspecie();
    validaOrdemBandas();
    validaEndereco();
    resolveEscolhas();
    idadeContraDia();
    idadeDoGenero();
    cronologia();
    vinculaPesagem();
    capacidadeCamara();
    // The record is written before the weighing, and the weighing update reads the address that
    // atualizaRegistro settled in e_.
    atualizaRegistro();
    atualizaPesagem();
    nomenclatura();
    // Runs after the writes, with the address as finally written, so a storage plan (null address)
    // skips it. A cancel throws an empty Recusa, which rolls everything back.
    if (par_.validaDestinoCamara == 1 && p_.enderecoVisivel && !e_.idEndereco.isNull() &&
        !VerificaDestinoCamara(endereco_, e_.idEndereco, p_.idRegistroAbate, p_.banda, dialogos_))
        throw Recusa{};
    // Occurrences are inserted last, so a refusal anywhere above leaves none behind.
    gravaOcorrencias();
    ResultadoGravacao r;
    r.gravou = true;
    r.idRegistroAbate = p_.idRegistroAbate;
    r.banda = p_.banda;
    r.idCarcacaPesagem = idPesagem;
    return r;
}

// The record locked for this save, and still open for the side: a second station that read the
// same badge finds it classified.
void Gravacao::leRegistro() {
    Consulta c = sql(sqlRecurso(QStringLiteral(":/classificacao/registro_travado.sql")));
    c.param(QStringLiteral("id"), p_.idRegistroAbate);
    if (!c.abrePrimeira())
        recusa(QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
    classificado = static_cast<int>(c.inteiro(QStringLiteral("CLASSIFICADO")));
    classificadoB = static_cast<int>(c.inteiro(QStringLiteral("CLASSIFICADO_BANDA_B")));
    // Side A looks only at CLASSIFICADO, side B only at CLASSIFICADO_BANDA_B, and "AB" needs both
    // still 0. For example, side A with CLASSIFICADO 1 is refused as already read.
    const bool aberto = (p_.banda == QLatin1String("B") || classificado == 0) &&
                        (p_.banda == QLatin1String("A") || classificadoB == 0);
    if (!aberto)
        recusa(QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
    idLote = c.valor(QStringLiteral("ID_LOTE_ABATE"));
    idEspecieRegistro = c.valor(QStringLiteral("ID_ESPECIE"));
    idIdadeRegistro = c.valor(QStringLiteral("ID_IDADE"));
    idDia = c.valor(QStringLiteral("ID_DIA"));
    idRaca = c.valor(QStringLiteral("ID_RACA"));
    idPesagemRegistro = c.valor(QStringLiteral("ID_CARCACA_PESAGEM"));
    idClassAuto = c.valor(QStringLiteral("ID_CLASSIFICACAO_AUTO"));
    idClassAutoB = c.valor(QStringLiteral("ID_CLASSIFICACAO_AUTO_B"));
    idQualidadeRegistroB = c.valor(QStringLiteral("ID_QUALIDADE_B"));
    idDestino = c.valor(QStringLiteral("ID_DESTINO_ABATE"));
    siglaDestino = c.texto(QStringLiteral("SIGLA_DESTINO"));
    exigeCrono = static_cast<int>(c.inteiro(QStringLiteral("EXIGENCIA_CRONOLOGIA")));
    mesMinimo = c.valor(QStringLiteral("MES_MINIMO_CRONOLOGIA"));
    mesMaximo = c.valor(QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
    motivoCrono = c.texto(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA")).trimmed();
    procedencia = c.texto(QStringLiteral("PROCEDENCIA"));
    procedenciaB = c.texto(QStringLiteral("PROCEDENCIA_B"));
    sequencia = c.inteiro(QStringLiteral("SEQUENCIA_ABATE"));
}

void Gravacao::validaAlteracaoEspecie() {
    // Applies only with separate sides, an active gender, confirmation at final classification,
    // and a species chosen on screen.
    if (!par_.bandasSeparadas() || !par_.generoAtivo() || par_.confirmarGeneroClasFinal != 1 ||
        e_.idEspecie.isNull())
        return;
    // The record's species already belongs to the other side when that side is classified. For
    // example, reading side B after A gives outraA.
    const bool outraA = p_.banda == QLatin1String("B") && classificado == 1;
    const bool outraB = p_.banda == QLatin1String("A") && classificadoB == 1;
    if ((outraA || outraB) && !idEspecieRegistro.isNull() &&
        idEspecieRegistro.toLongLong() != e_.idEspecie.toLongLong())
        recusa(QStringLiteral("Atenção a espécie não pode ser alterada porque a %1 já foi classificada.")
                   .arg(outraA ? QStringLiteral("Banda A") : QStringLiteral("Banda B")));
}

// Side B of a carcass follows its side A at a station that checks the order.
void Gravacao::validaOrdemBandas() {
    if (!par_.bandasSeparadas() || par_.validaClassifFinalBanda != 1)
        return;
    Consulta c = sql(sqlRecurso(QStringLiteral(":/classificacao/ultima_banda_classificada.sql")));
    c.param(QStringLiteral("data_abate"), meiaNoite(p_.dataAbate))
        .param(QStringLiteral("empresa"), p_.empresa)
        .param(QStringLiteral("dif"), p_.dif ? 1 : 0);
    const bool temUltima = c.abrePrimeira();
    const QString banda = temUltima ? c.texto(QStringLiteral("BANDA")) : QString();
    const qint64 seq = temUltima ? c.inteiro(QStringLiteral("SEQUENCIA_ABATE")) : 0;
    // A side A left open always demands its side B next. For example, last A at sequence 120 and
    // this record at 121 asks for 120 B, whichever side is read now.
    if (temUltima && banda == QLatin1String("A") && seq != sequencia)
        recusa(QStringLiteral("Atenção! É necessário ler a Etiqueta Sequência %1 Banda \"B\"").arg(seq));
    // Side B is refused unless the last classified side is an A. By this point, any such A has the
    // same sequence.
    if ((!temUltima || banda != QLatin1String("A")) && p_.banda == QLatin1String("B"))
        recusa(QStringLiteral("Atenção! É necessário ler a Etiqueta da banda \"A\" desta Sequência de Abate"));
}

void Gravacao::validaEndereco() {
    if (e_.idEndereco.isNull() || nuloOuZero(e_.idEndereco))
        return;
    // The lock comes before the counts, so another station's save waits here until this
    // transaction ends.
    TravaEndereco(endereco_, e_.idEndereco);
    ++instrucoes;
    if (auto m = F_ValidaEnderecamentoBloqueado(endereco_, e_.idEndereco))
        recusa(*m);
    if (!e_.idEspecie.isNull() || !idEspecieRegistro.isNull()) {
        // The chosen species, or the record's when none was chosen, is what F_ValidaEndereco
        // checks.
        const QVariant especie = e_.idEspecie.isNull() ? idEspecieRegistro : e_.idEspecie;
        // The capacity rules apply only when the address is chosen at final classification.
        if (par_.utilizaEndClassFinal == 1)
            if (auto m = ValidaCapacidadeEndereco(endereco_, e_.idEndereco))
                recusa(*m);
        if (auto m = F_ValidaEndereco(endereco_, especie, e_.idEndereco))
            recusa(*m);
        instrucoes += 3;
    }
}

void Gravacao::resolveEscolhas() {
    // The quality of an automatic classification stored on the record.
    if (par_.utilizaClassAutoCarcaca == 1) {
        // Each side reads its own automatic classification from the record.
        const QVariant auto_ = p_.banda == QLatin1String("B") ? idClassAutoB : idClassAuto;
        if (nuloOuZero(auto_))
            recusa(p_.banda == QLatin1String("B")
                       ? QStringLiteral("Classificação automática da banda B não informada !")
                       : QStringLiteral("Classificação automática da banda A não informada !"),
                   true);
        Consulta q = sql(QStringLiteral("SELECT id_qualidade_carcaca FROM velta_pec.qualidade_carcaca\n"
                                        " WHERE id_classificacao = :id ORDER BY id_qualidade_carcaca LIMIT 1"));
        q.param(QStringLiteral("id"), auto_);
        // The lowest-id quality of that classification replaces any quality chosen on screen. When
        // none exists, the quality is null and the check below refuses.
        e_.idQualidade = q.abrePrimeira() ? q.valor(QStringLiteral("ID_QUALIDADE_CARCACA")) : QVariant();
    }
    if (e_.idEspecie.isNull())
        e_.idEspecie = idEspecieRegistro;
    // The age is required only with the age panel, and the address only when its field is visible.
    if (e_.idTipificacao.isNull() || e_.idTipificacaoCarcaca.isNull() || e_.idQualidade.isNull() ||
        (par_.painelIdade() && e_.idIdade.isNull()) || (p_.enderecoVisivel && e_.idEndereco.isNull()))
        recusa(QStringLiteral("Informe Todas as Classificações !"), true);
}

// An age class other than the record's, against the animal's identification document.
void Gravacao::idadeContraDia() {
    // Skipped when the chosen age equals the record's, or when the record has no identification
    // document.
    if (!par_.painelIdade() || e_.idIdade.isNull() || nuloOuZero(idDia) ||
        (!idIdadeRegistro.isNull() && idIdadeRegistro.toLongLong() == e_.idIdade.toLongLong()))
        return;
    Consulta c = sql(sqlRecurso(QStringLiteral(":/classificacao/idade_contra_dia.sql")));
    c.param(QStringLiteral("id"), p_.idRegistroAbate)
        .param(QStringLiteral("idade"), e_.idIdade)
        .param(QStringLiteral("destino"), idDestino)
        .param(QStringLiteral("tolerancia"), par_.toleranciaMes);
    if (!c.abrePrimeira())
        return;
    // A result that does not disqualify may still clear the record's reason, but only when it has
    // no other anomalies.
    if (c.inteiro(QStringLiteral("DESCLASSIFICA")) != 1) {
        limpaMotivo_ = c.inteiro(QStringLiteral("OUTRAS_ANOMALIAS")) == 0;
        return;
    }
    // With tolerance in use, only an age outside it is an anomaly. Otherwise any difference is.
    const bool anomalia = par_.utilizaToleranciaDesclIdade != 0
                              ? c.inteiro(QStringLiteral("FORA_DA_TOLERANCIA")) == 1
                              : c.inteiro(QStringLiteral("IDADE_DIFERE")) == 1;
    if (anomalia) {
        InsereAnomaliaFinal(banco_, p_.idRegistroAbate, QStringLiteral("I#D.I.A."), p_.banda);
        ++instrucoes;
        rebaixaPorMotivo(QStringLiteral("I#D.I.A."));
    }
}

void Gravacao::idadeDoGenero() {
    // An age of 0 counts as none.
    if (e_.idIdade.isNull() || e_.idIdade.toLongLong() == 0 || e_.idEspecie.isNull())
        return;
    // A row comes back only when the species' gender lists ages and the chosen age is not among
    // them. A gender with no list accepts any age.
    Consulta c = sql(QStringLiteral(
        "SELECT 1 FROM velta_pec.especie_gado e\n"
        " WHERE e.id_especie_gado = :especie\n"
        "   AND EXISTS (SELECT 1 FROM velta_pec.genero_idade gi WHERE gi.id_genero = e.id_genero)\n"
        "   AND NOT EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
        "                    WHERE gi.id_genero = e.id_genero AND gi.id_idade = :idade)"));
    c.param(QStringLiteral("especie"), e_.idEspecie).param(QStringLiteral("idade"), e_.idIdade);
    if (c.abrePrimeira())
        recusa(QStringLiteral("Idade não permitida para o Gênero Informado! "));
}

void Gravacao::cronologia() {
    // Applies only when chronology is disqualified at point FIN, the record demands it with a
    // reason, and the age was changed on screen.
    if (par_.pontoDesclassCronologia != QLatin1String("FIN") || exigeCrono != 1 || motivoCrono.isEmpty() ||
        !par_.painelIdade() || e_.idIdade.isNull() ||
        (!idIdadeRegistro.isNull() && idIdadeRegistro.toLongLong() == e_.idIdade.toLongLong()))
        return;
    // Matches when the age's upper month falls outside the record's range, and the destination
    // disqualifies for that reason. For example, range 12 to 24 with meses_fim 30 matches.
    Consulta c = sql(QStringLiteral(
        "SELECT 1 FROM velta_pec.idade i\n"
        " WHERE i.id_idade = :idade\n"
        "   AND (CAST(:minimo AS numeric) > i.meses_fim OR CAST(:maximo AS numeric) < i.meses_fim)\n"
        "   AND EXISTS (SELECT 1 FROM velta_pec.destino_abate_motivo dm\n"
        "                WHERE dm.codigo_motivo = :motivo AND dm.id_destino_abate = :destino\n"
        "                  AND dm.desclassifica = 1)"));
    c.param(QStringLiteral("idade"), e_.idIdade)
        .param(QStringLiteral("minimo"), mesMinimo)
        .param(QStringLiteral("maximo"), mesMaximo)
        .param(QStringLiteral("motivo"), motivoCrono)
        .param(QStringLiteral("destino"), idDestino);
    if (!c.abrePrimeira())
        return;
    // Earlier history rows with this reason are removed, so that InsereAnomaliaFinal does not skip
    // the new FIN row as already present.
    sql(QStringLiteral("DELETE FROM velta_pec.historico_anomalia\n"
                       " WHERE id_registro_abate = :id AND motivo_desclassificacao = :motivo"))
        .param(QStringLiteral("id"), p_.idRegistroAbate)
        .param(QStringLiteral("motivo"), motivoCrono)
        .executa();
    InsereAnomaliaFinal(banco_, p_.idRegistroAbate, motivoCrono, p_.banda);
    ++instrucoes;
    rebaixaPorMotivo(motivoCrono);
}

// The final destination of the side moves to the one that follows the reason, when one does.
void Gravacao::rebaixaPorMotivo(const QString& motivo) {
    // The next destination comes from a database function given the record, point FIN, the reason
    // and the current destination.
    Consulta c = sql(QStringLiteral(
        "SELECT d.sigla FROM velta_pec.destino_abate d\n"
        " WHERE d.id_destino_abate = velta_pec.pkg_historico_anomalia__retorna_proxima_procedencia(\n"
        "       :id, 'FIN', :motivo, NULL, NULL, :destino)"));
    c.param(QStringLiteral("id"), p_.idRegistroAbate)
        .param(QStringLiteral("motivo"), motivo)
        .param(QStringLiteral("destino"), idDestino);
    // No next destination leaves the side's destination as it was.
    if (!c.abrePrimeira())
        return;
    if (p_.banda == QLatin1String("B"))
        procedenciaB = c.texto(QStringLiteral("SIGLA"));
    else
        procedencia = c.texto(QStringLiteral("SIGLA"));
}

// The lot's first free weighing, locked so that no other station takes it (a weighing another
// station holds is skipped); side B of a carcass keeps the weighing its side A linked.
void Gravacao::vinculaPesagem() {
    Consulta c = sql(sqlRecurso(QStringLiteral(":/classificacao/proxima_pesagem.sql")));
    c.param(QStringLiteral("lote"), idLote)
        .param(QStringLiteral("empresa"), p_.empresa)
        .param(QStringLiteral("dif"), p_.dif ? 1 : 0)
        .param(QStringLiteral("propria"), idPesagemRegistro.isNull() ? QVariant(0) : idPesagemRegistro);
    if (!c.abrePrimeira()) {
        // Without a free weighing, mode 2 refuses. Any other mode saves with no weighing.
        if (par_.modoClassificacaoFinal == 2)
            recusa(QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! "));
        return;
    }
    // A weighing marked for DIF is classified only at the station it names, compared
    // case-insensitively.
    if (c.inteiro(QStringLiteral("TERMINAL_DIF")) == 1 &&
        c.texto(QStringLiteral("NOME_TERMINAL")).compare(p_.estacao, Qt::CaseInsensitive) != 0)
        recusa(QStringLiteral("Atenção! A Classificação deve ser feita pelo DIF ! "));
    const double p1 = c.real(QStringLiteral("PESO1"));
    const double p2 = c.real(QStringLiteral("PESO2"));
    // "AB" needs both weights positive. "A" needs PESO1 and "B" needs PESO2. For example, side B
    // with PESO2 0 is told to wait.
    const bool cabe = p_.banda == QLatin1String("AB") ? (p1 > 0 && p2 > 0)
                      : p_.banda == QLatin1String("A") ? p1 > 0
                                                        : p2 > 0;
    if (!cabe)
        recusa(QStringLiteral("Atenção! Aguarde a pesagem da segunda banda ! "));
    idPesagem = c.valor(QStringLiteral("ID_CARCACA_PESAGEM"));
    peso1 = p1;
    peso2 = p2;
    classePesagem = c.valor(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
    // The weighing's address is used only when the address is not chosen at final classification,
    // and side A's address wins over side B's.
    if (par_.utilizaEndClassFinal == 0) {
        const qint64 a = c.inteiro(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
        const qint64 b = c.inteiro(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"));
        if (a > 0)
            enderecoPesagem = a;
        else if (b > 0)
            enderecoPesagem = b;
    }
}

void Gravacao::capacidadeCamara() {
    if (!p_.enderecoVisivel || e_.idEndereco.isNull())
        return;
    Consulta c = sql(sqlRecurso(QStringLiteral(":/classificacao/figuras_camara.sql")));
    c.param(QStringLiteral("endereco"), e_.idEndereco)
        .param(QStringLiteral("data_abate"), meiaNoite(p_.dataAbate))
        .param(QStringLiteral("separadas"), par_.bandasSeparadas() ? 1 : 0);
    // No row passes. Capacity 40 with 40 addressed gives 0 and is refused.
    if (c.abrePrimeira() &&
        c.inteiro(QStringLiteral("CAPACIDADE")) - c.inteiro(QStringLiteral("ENDERECADO")) <= 0)
        recusa(QStringLiteral("Capacidade da Câmara Esgotada! "));
}

void Gravacao::atualizaRegistro() {
    QVariant endereco = e_.idEndereco;
    // With a storage plan, the record gets no address at all. Otherwise a missing choice falls
    // back to the weighing's address.
    if (par_.utilizaPlanoArmazenagem == 1)
        endereco = QVariant();
    else if (endereco.isNull() && !enderecoPesagem.isNull())
        endereco = enderecoPesagem;
    const bool ladoB = p_.banda == QLatin1String("B");
    // Side B writes its own destination, or side A's when it has none.
    const QString proc = ladoB ? (procedenciaB.isEmpty() ? procedencia : procedenciaB) : procedencia;
    Consulta c = sql(sqlRecurso(ladoB ? QStringLiteral(":/classificacao/grava_banda_b.sql")
                                      : QStringLiteral(":/classificacao/grava_banda_a.sql")));
    c.param(QStringLiteral("id"), p_.idRegistroAbate)
        .param(QStringLiteral("especie"), e_.idEspecie)
        .param(QStringLiteral("tipificacao"), e_.idTipificacao)
        .param(QStringLiteral("qualidade"), e_.idQualidade)
        .param(QStringLiteral("tipificacao_carcaca"), e_.idTipificacaoCarcaca)
        .param(QStringLiteral("endereco"), endereco)
        .param(QStringLiteral("pesagem"), idPesagem)
        .param(QStringLiteral("banda"), p_.banda)
        .param(QStringLiteral("idade"), e_.idIdade)
        .param(QStringLiteral("dif"), p_.dif ? 1 : 0)
        .param(QStringLiteral("procedencia"), proc)
        .param(QStringLiteral("limpa_motivo"), limpaMotivo_ ? 1 : 0);
    c.executa();
    // Any row count other than 1 means the record was not written as this side's classification,
    // and the save is refused as already read.
    if (c.linhasAfetadas() != 1)
        recusa(QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
    // Later steps, the weighing update and the destination check use the address as written.
    e_.idEndereco = endereco;
}

void Gravacao::atualizaPesagem() {
    if (idPesagem.isNull())
        return;
    // A missing weight counts as 0. For example, 120.5 and 118.0 give a total of 238.5, looked up
    // in the species' weight ranges.
    const double total = peso1.value_or(0) + peso2.value_or(0);
    QVariant classe;
    if (total > 0) {
        Consulta c = sql(QStringLiteral(
            "SELECT id_classificacao_pesagem FROM velta_pec.classificacao_pesagem\n"
            " WHERE ativo = 1 AND id_especie_gado = :especie AND codigo_empresa = :empresa\n"
            "   AND :total BETWEEN peso_inicial AND peso_final\n"
            " ORDER BY id_classificacao_pesagem LIMIT 1"));
        c.param(QStringLiteral("especie"), e_.idEspecie)
            .param(QStringLiteral("empresa"), p_.empresa)
            .param(QStringLiteral("total"), total);
        // When no active range holds the total, the weighing keeps the class it had.
        if (c.abrePrimeira())
            classe = c.valor(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
    }
    sql(sqlRecurso(QStringLiteral(":/classificacao/atualiza_pesagem.sql")))
        .param(QStringLiteral("id"), idPesagem)
        .param(QStringLiteral("registro"), p_.idRegistroAbate)
        .param(QStringLiteral("banda"), p_.banda)
        .param(QStringLiteral("especie"), e_.idEspecie)
        .param(QStringLiteral("tipificacao"), e_.idTipificacao)
        .param(QStringLiteral("tipificacao_carcaca"), e_.idTipificacaoCarcaca)
        .param(QStringLiteral("qualidade"), e_.idQualidade)
        .param(QStringLiteral("endereco"), e_.idEndereco)
        .param(QStringLiteral("classe"), classe)
        .param(QStringLiteral("idade"), e_.idIdade)
        .executa();
    if (!classe.isNull())
        classePesagem = classe;
}

void Gravacao::nomenclatura() {
    // The nomenclature needs both a breed and a weight class, from this save or from the weighing.
    if (nuloOuZero(idRaca) || classePesagem.isNull())
        return;
    Consulta c = sql(sqlRecurso(QStringLiteral(":/classificacao/nomenclatura.sql")));
    c.param(QStringLiteral("id"), p_.idRegistroAbate)
        .param(QStringLiteral("raca"), idRaca)
        .param(QStringLiteral("empresa"), p_.empresa)
        .param(QStringLiteral("especie"), e_.idEspecie)
        .param(QStringLiteral("idade"), e_.idIdade)
        .param(QStringLiteral("qualidade"), e_.idQualidade)
        .param(QStringLiteral("classe"), classePesagem);
    c.executa();
}

void Gravacao::gravaOcorrencias() {
    for (const OcorrenciaPendente& o : p_.ocorrencias) {
        // A whole-carcass read records each occurrence on its own side.
        const QString banda = p_.banda == QLatin1String("AB") ? o.banda.trimmed() : p_.banda;
        sql(QStringLiteral("INSERT INTO velta_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia,\n"
                           "    id_registro_abate, id_ocorrencia_qualidade, banda)\n"
                           "VALUES (nextval('velta_pec.sq_registro_abate_ocorrencia'), :id, :ocorrencia, :banda)"))
            .param(QStringLiteral("id"), p_.idRegistroAbate)
            .param(QStringLiteral("ocorrencia"), o.idOcorrencia)
            .param(QStringLiteral("banda"), banda)
            .executa();
    }
}

}  // namespace

ResultadoGravacao GravaClassificacao(const PedidoGravacao& pedido, DialogosClassificacao& dialogos,
                                     const QSqlDatabase& banco) {
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    // A weighing another station linked and committed while this save was choosing it is refused
    // by the unique link; the save then runs again and takes the next free one.
    for (int tentativa = 1;; ++tentativa) {
        Transacao transacao(db);
        Gravacao g(pedido, dialogos, db);
        try {
            ResultadoGravacao r = g.executa();
            transacao.confirma();
            // Two are added to the counted statements.
            r.instrucoes = g.instrucoes + 2;
            return r;
        } catch (const Recusa& recusa) {
            transacao.desfaz();
            ResultadoGravacao r;
            r.recusa = recusa.mensagem;
            r.recusaEspera = recusa.espera;
            r.instrucoes = g.instrucoes + 2;
            return r;
        } catch (const ErroBanco& erro) {
            transacao.desfaz();
            // Only a unique violation on registro_abate_pesagem_unica is retried, and only for the
            // first two attempts. The third failure, and any other database error, propagates to
            // the caller.
            if (tentativa >= 3 || !erro.violacaoUnicidade() ||
                !erro.mensagem().contains(QLatin1String("registro_abate_pesagem_unica")))
                throw;
        }
    }
}
