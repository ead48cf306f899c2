/*
 * Edits the slaughter records of one lot, together with the anomalies, occurrences, labels and
 * sequence moves tied to them. abre must run first: it reads the lot, the company parameters, the
 * traceability siglas and the permissions copied from the lot view, then opens the records.
 * gravaRegistro checks an edited row against the destination, DIA and age rules while filling a
 * Plano with anomaly deletions and insertions, the record's reason and the weighing columns. It
 * then writes all of it, plus the follow-up routines, in one transaction and reopens the grid on
 * the record. Marks in the etiqueta column choose the records that deletions, printing and
 * multi-record anomaly or occurrence changes act on.
 */
#include "eartags/manutencao_brincos_detalhe.h"

#include "devices/imprime_etiqueta.h"
#include "eartags/anomalias_registro.h"
#include "eartags/manutencao_brincos.h"
#include "eartags/sequencia_dia.h"
#include "framework/conjunto_editavel.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace {
// The text the DIA number column holds when a record has no DIA; the code treats it like an empty
// number.
const QString kSemDia = QStringLiteral("Sem DIA");
const QString kTituloErro = QStringLiteral(".:: Erro ::.");
const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");

QString texto(const QVariant& v) {
    // Null becomes an empty string and other values are trimmed, so " 12 " and "12" compare equal.
    return v.isNull() ? QString() : v.toString().trimmed();
}

// "Changed" as the screen compares: an empty previous value differs from any current one.
bool mudou(const QVariant& antes, const QVariant& agora) {
    const QString a = texto(antes);
    // Example: a previous value of "" with a current value of "" gives true; a previous "5" with a
    // current " 5" gives false.
    return a.isEmpty() || a != texto(agora);
}

bool diferente(const QVariant& antes, const QVariant& agora) {
    // Unlike mudou, two empty values count as equal here.
    return texto(antes) != texto(agora);
}

int inteiroOuZero(const QVariant& v) {
    bool ok = false;
    // Empty or non-numeric text gives 0: "abc" and "" both read as 0, while " 7 " reads as 7.
    const int n = texto(v).toInt(&ok);
    return ok ? n : 0;
}

bool pontoDaCarcacaInteira(const QString& ponto) {
    // An empty point also counts as the whole carcass.
    return ponto.isEmpty() || ponto == QLatin1String("CUR") || ponto == QLatin1String("CAL") ||
           ponto == QLatin1String("CRO");
}
}  // namespace

// Everything a save will write, gathered while the rules are checked.
struct ManutencaoBrincosDetalhe::Plano {
    QVector<AnomaliaRegistro> anomalias;   // the record's anomalies as they will be
    // Holds only the anomalies this save adds; they are written by INSERT after every deletion.
    QVector<AnomaliaRegistro> inseridas;
    QVector<QPair<QString, QString>> excluidas;   // motivo, banda ("T": every band)
    // An empty optional leaves the record's reason as it is, while an empty string clears it.
    std::optional<QString> motivoRegistro;
    QVector<QPair<QString, int>> pesagem;   // column of carcaca_pesagem, destination

    bool existe(const QString& motivo, const QString& banda) const {
        // An anomaly on a whole-carcass point matches any band. For example, an existing CAL
        // anomaly on band A stops a new AB insert of the same reason.
        return std::any_of(anomalias.begin(), anomalias.end(), [&](const AnomaliaRegistro& a) {
            return a.motivo == motivo && (a.banda == banda || pontoDaCarcacaInteira(a.ponto));
        });
    }
    void insere(const AnomaliaRegistro& a) {
        // Kept in both lists so that later existe checks see it and a later exclui of the same
        // reason can drop it before it is written.
        inseridas.append(a);
        anomalias.append(a);
    }
    void exclui(const QString& motivo, const QString& banda) {
        // The pair is recorded even when nothing matched in memory; the DELETE applies the same
        // band rule in SQL.
        excluidas.append({motivo, banda});
        anomalias.erase(std::remove_if(anomalias.begin(), anomalias.end(),
                                       [&](const AnomaliaRegistro& a) {
                                           // "T" matches every band; any other band must be equal,
                                           // so excluding "AB" leaves rows of band "A" or "B" in
                                           // place.
                                           return a.motivo == motivo &&
                                                  (banda == QLatin1String("T") || a.banda == banda);
                                       }),
                        anomalias.end());
        // Removing the reason from inseridas as well means an insert followed by an exclusion of
        // the same reason in one plan writes no new row.
        inseridas.erase(std::remove_if(inseridas.begin(), inseridas.end(),
                                       [&](const AnomaliaRegistro& a) {
                                           return a.motivo == motivo &&
                                                  (banda == QLatin1String("T") || a.banda == banda);
                                       }),
                        inseridas.end());
    }
};

ManutencaoBrincosDetalhe::ManutencaoBrincosDetalhe(ConjuntoEditavel* registros, ManutencaoBrincos* loteView)
    : registros_(registros), loteView_(loteView) {
    registros_->defineSql(sqlRecurso(QStringLiteral(":/manutencao_brincos/registros_lote.sql")));
    // Runs after every open of the records, so titles, flags and editable columns are re-applied
    // each time.
    registros_->aposAbrir = [](ConjuntoEditavel& c) {
        c.SetFlagKey({QStringLiteral("id_registro_abate")});
        // Titles go to the columns by position; columns past the tenth keep their names.
        const QStringList titulos = {QStringLiteral(" "),       QStringLiteral("Seq."),
                                     QStringLiteral("Número DIA"), QStringLiteral("Brinco"),
                                     QStringLiteral("Destino Banda A"), QStringLiteral("Destino Banda B"),
                                     QStringLiteral("Situação"), QStringLiteral("Sexo"),
                                     QStringLiteral("Idade"),   QStringLiteral("Raça")};
        for (int i = 0; i < c.campos().size(); ++i) {
            CampoConjunto& campo = c.campo(c.campos()[i].nome);
            // No column is required, so the grid itself never refuses a post for an empty value;
            // the rules in gravaRegistro decide.
            campo.obrigatorio = false;
            if (i < titulos.size())
                campo.titulo = titulos[i];
            // Built once. Only the mark column and the seven data columns listed can be edited.
            static const QSet<QString> editaveis = {
                QStringLiteral("etiqueta"), QStringLiteral("numero_dia"), QStringLiteral("numero_brinco"),
                QStringLiteral("id_tipificacao"), QStringLiteral("id_tipificacao_b"), QStringLiteral("sexo"),
                QStringLiteral("id_idade"), QStringLiteral("id_raca")};
            campo.somenteLeitura = !editaveis.contains(campo.nome);
        }
    };
}

void ManutencaoBrincosDetalhe::abre(int idLote) {
    lote.idLote = idLote;
    // Both configuration values are re-read on each abre. A version of 2 enables the DIA rules of
    // gravaRegistro, and 1 enables the cronology check in rotinasAposGravar.
    vVersaoRastreabilidade = BuscaConfiguracao(QStringLiteral("versao_rastreabilidade")).toInt();
    vTipoSequenciaAbate = texto(BuscaConfiguracao(QStringLiteral("tipo_sequencia_abate")));
    // Without a lot view, the permission fields keep whatever values they already had.
    if (loteView_) {
        Permitido = loteView_->Permitido;
        PERMITE_REORGANIZAR_SEQ_ABATE = loteView_->permissoes.PERMITE_REORGANIZAR_SEQ_ABATE;
        PERMITE_IMP_ETQ_MAN_BRINCO = loteView_->permissoes.PERMITE_IMP_ETQ_MAN_BRINCO;
    }
    // Throws when the lot does not exist, before any parameter is read.
    leLote();

    // Reset first: when no row comes back, existe stays false and imprimeEtiquetaCracha refuses to
    // print.
    parametros = {};
    // Because of the inner JOIN on the layout, a company whose layout row is missing reads as
    // having no parameters at all. A zero or null label quantity becomes 1.
    Consulta p(QStringLiteral(
        "SELECT coalesce(p.utiliza_desclassificacao_banda, 0) AS utiliza_desclassificacao_banda,\n"
        "       coalesce(p.rebaixamento_procedencia, 0) AS rebaixamento_procedencia,\n"
        "       coalesce(p.utiliza_apontamento_ocorrencia, 0) AS utiliza_apontamento_ocorrencia,\n"
        "       p.layout_etiqueta_classificacao,\n"
        "       coalesce(nullif(p.quantidade_etiquetas, 0), 1) AS quantidade_etiquetas,\n"
        "       coalesce(l.ativo, 0) AS layout_ativo,\n"
        "       coalesce(l.novo_layout, 0) AS novo_layout\n"
        "  FROM velta_pec.parametros p\n"
        "  JOIN velta_ven.layout_exp l ON l.id_layout_exp = p.layout_etiqueta_classificacao\n"
        " WHERE p.codigo_empresa = :empresa"));
    p.param(QStringLiteral("empresa"), lote.empresa);
    if (p.abrePrimeira()) {
        parametros.existe = true;
        parametros.UTILIZA_DESCLASSIFICACAO_BANDA = static_cast<int>(p.inteiro(QStringLiteral("utiliza_desclassificacao_banda")));
        parametros.REBAIXAMENTO_PROCEDENCIA = static_cast<int>(p.inteiro(QStringLiteral("rebaixamento_procedencia")));
        parametros.UTILIZA_APONTAMENTO_OCORRENCIA = static_cast<int>(p.inteiro(QStringLiteral("utiliza_apontamento_ocorrencia")));
        parametros.LAYOUT_ETIQUETA_CLASSIFICACAO = static_cast<int>(p.inteiro(QStringLiteral("layout_etiqueta_classificacao")));
        parametros.QUANTIDADE_ETIQUETAS = static_cast<int>(p.inteiro(QStringLiteral("quantidade_etiquetas")));
        parametros.LAYOUT_ATIVO = static_cast<int>(p.inteiro(QStringLiteral("layout_ativo")));
        parametros.NOVO_LAYOUT = static_cast<int>(p.inteiro(QStringLiteral("novo_layout")));
    }
    Consulta oc(QStringLiteral(
        "SELECT coalesce(acerto_por_idade_animal, 0) AS acerto FROM velta_pec.parametro_ordem_compra_gado\n"
        " WHERE codigo_empresa = :empresa"));
    oc.param(QStringLiteral("empresa"), lote.empresa);
    // When the company has no row, this reads as 0, which lets age changes through on closed lots.
    ACERTO_POR_IDADE_ANIMAL = oc.abrePrimeira() ? static_cast<int>(oc.inteiro(QStringLiteral("acerto"))) : 0;

    // Cleared so that siglas from a previous lot's destination do not survive; siglas other than
    // the three handled below are ignored.
    SiglaRastreabilidade = {};
    Consulta s(QStringLiteral(
        "SELECT sigla, identificacao_sigla FROM velta_pec.v_sigla_ident_rastreabilidade\n"
        " WHERE id_destino_procedencia = :destino"));
    s.param(QStringLiteral("destino"), lote.idDestino);
    s.executa();
    while (s.proximo()) {
        const QString sigla = s.texto(QStringLiteral("sigla"));
        const QString id = s.texto(QStringLiteral("identificacao_sigla"));
        if (sigla == QLatin1String("NR"))
            SiglaRastreabilidade.NR = id;
        else if (sigla == QLatin1String("SB"))
            SiglaRastreabilidade.SB = id;
        else if (sigla == QLatin1String("SB-EX"))
            SiglaRastreabilidade.SB_EX = id;
    }
    abreRegistros();
}

void ManutencaoBrincosDetalhe::leLote() {
    Consulta c(QStringLiteral(
        "SELECT la.id_lote_abate, la.numero_lote, o.codigo_empresa, la.data, coalesce(la.id_destino_abate, 0) AS id_destino_abate,\n"
        "       d.sigla, coalesce(d.exigencia_cronologia, 0) AS utiliza_cronologia,\n"
        "       CASE WHEN la.data_encerramento IS NOT NULL AND la.usuario_encerramento IS NOT NULL\n"
        "            THEN 1 ELSE 0 END AS abate_encerrado\n"
        "  FROM velta_pec.lote_abate la\n"
        "  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
        "  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate\n"
        " WHERE la.id_lote_abate = :lote"));
    c.param(QStringLiteral("lote"), lote.idLote);
    if (!c.abrePrimeira())
        throw ErroVelta(QStringLiteral("Lote de abate %1 não encontrado.").arg(lote.idLote));
    lote.numeroLote = c.texto(QStringLiteral("numero_lote"));
    lote.empresa = static_cast<int>(c.inteiro(QStringLiteral("codigo_empresa")));
    lote.data = c.dataHora(QStringLiteral("data")).date();
    lote.idDestino = static_cast<int>(c.inteiro(QStringLiteral("id_destino_abate")));
    lote.siglaProcedencia = c.texto(QStringLiteral("sigla"));
    lote.utilizaCronologia = static_cast<int>(c.inteiro(QStringLiteral("utiliza_cronologia")));
    lote.abateEncerrado = static_cast<int>(c.inteiro(QStringLiteral("abate_encerrado")));
}

void ManutencaoBrincosDetalhe::abreRegistros() {
    // The lot id is set before every reopen because the records query is filtered by it.
    registros_->param(QStringLiteral("id_lote_abate"), lote.idLote);
    // When the database fails the records shown stay (the operator is told by the caller).
    registros_->reabre();
}

void ManutencaoBrincosDetalhe::voltaPara(qint64 registro) {
    abreRegistros();
    // Reopening loses the current row, so the record is found again by its key.
    registros_->localiza(QStringLiteral("id_registro_abate"), registro);
}

bool ManutencaoBrincosDetalhe::RegistroAlterado() const {
    // A row being inserted always counts as changed and goes through the full save.
    if (registros_->estado() == EstadoConjunto::Inserindo)
        return true;
    if (registros_->estado() != EstadoConjunto::Editando)
        return false;
    // etiqueta is not compared, so a row where only the mark changed reads as unchanged and is
    // posted by the grid alone.
    for (const char* campo : {"numero_dia", "numero_brinco", "id_tipificacao", "id_tipificacao_b", "situacao",
                              "sexo", "id_idade", "id_raca"}) {
        const QString nome = QString::fromLatin1(campo);
        if (diferente(registros_->valorInicioEdicao(nome), registros_->valor(nome)))
            return true;
    }
    return false;
}

QVector<AnomaliaRegistro> ManutencaoBrincosDetalhe::anomalias(qint64 registro) const {
    // A missing point or result comes back as empty text, so the whole-carcass rule in
    // Plano::existe treats a missing point as the whole carcass.
    Consulta c(QStringLiteral(
        "SELECT motivo_desclassificacao, banda, coalesce(ponto_controle, '') AS ponto_controle,\n"
        "       coalesce(resultado_classificacao, '') AS resultado_classificacao\n"
        "  FROM velta_pec.historico_anomalia WHERE id_registro_abate = :registro\n"
        " ORDER BY id_historico_anomalia"));
    c.param(QStringLiteral("registro"), registro);
    c.executa();
    QVector<AnomaliaRegistro> lista;
    while (c.proximo())
        lista.append({c.texto(QStringLiteral("motivo_desclassificacao")), c.texto(QStringLiteral("banda")),
                      c.texto(QStringLiteral("ponto_controle")),
                      c.texto(QStringLiteral("resultado_classificacao"))});
    return lista;
}

QStringList ManutencaoBrincosDetalhe::motivosOrdenados(const QVector<AnomaliaRegistro>& lista) const {
    // Reasons used by any typification come first, then "B#D.I.A.", then the rest, each group
    // sorted by text, with duplicates dropped. Example: anomalies X, B#D.I.A., Y, where only Y
    // belongs to a typification, give Y, B#D.I.A., X.
    QSet<QString> deTipificacao;
    Consulta c(QStringLiteral(
        "SELECT DISTINCT motivo_desclassificacao FROM velta_pec.tipificacao_gado\n"
        " WHERE motivo_desclassificacao IS NOT NULL"));
    c.executa();
    while (c.proximo())
        deTipificacao.insert(c.texto(QStringLiteral("motivo_desclassificacao")));
    QStringList motivos;
    for (const AnomaliaRegistro& a : lista)
        if (!motivos.contains(a.motivo))
            motivos << a.motivo;
    const auto grupo = [&](const QString& m) {
        if (deTipificacao.contains(m))
            return 0;
        return m == QLatin1String("B#D.I.A.") ? 1 : 2;
    };
    std::sort(motivos.begin(), motivos.end(), [&](const QString& a, const QString& b) {
        const int ga = grupo(a), gb = grupo(b);
        return ga != gb ? ga < gb : a < b;
    });
    return motivos;
}

bool ManutencaoBrincosDetalhe::regraDestino(bool bandaB, Plano& plano) {
    // In band mode, bands A and B are handled separately; otherwise the single destination acts on
    // every band.
    const bool modoBanda = parametros.UTILIZA_DESCLASSIFICACAO_BANDA == 1;
    const QString coluna = bandaB ? QStringLiteral("id_tipificacao_b") : QStringLiteral("id_tipificacao");
    // gravaRegistro re-reads the lot just before calling this, so a lot closed since abre is
    // refused here.
    if (lote.abateEncerrado == 1) {
        dialogos().aviso(QStringLiteral("Atenção! Não é possível alterar o Destino em Lotes com Abate Encerrado!"));
        return false;
    }
    const QVariant anterior = registros_->valorInicioEdicao(coluna);
    const QVariant novo = registros_->valor(coluna);
    // An empty new destination skips the active check, and a non-numeric value is looked up as id
    // 0.
    if (!texto(novo).isEmpty() &&
        BuscaValor(QStringLiteral("velta_pec.tipificacao_gado"), QStringLiteral("id_tipificacao_gado"),
                   QStringLiteral("id_tipificacao_gado"), inteiroOuZero(novo), QStringLiteral("ativo = 1"))
            .isNull()) {
        const QString mensagem = bandaB     ? QStringLiteral("O Destino Banda B está inativo. Verifique")
                                 : modoBanda ? QStringLiteral("O Destino Banda A está inativo. Verifique")
                                             : QStringLiteral("O Destino está inativo. Verifique");
        dialogos().erro(mensagem, kTituloErro);
        // The row's edit is cancelled, and false stops the save before anything is written.
        registros_->cancela();
        return false;
    }
    struct Destino {
        int condenacao = 0;
        QString motivo;
        QString ponto;
    };
    const auto leDestino = [](const QVariant& id) {
        Destino d;
        // A destination not found reads as no condemnation, no reason and no point. The point is
        // DIF when the reason's desclassifica_dif is 1, and FIN otherwise, including when the
        // reason has no row.
        Consulta c(QStringLiteral(
            "SELECT t.condenacao, coalesce(t.motivo_desclassificacao, '') AS motivo,\n"
            "       CASE WHEN m.desclassifica_dif = 1 THEN 'DIF' ELSE 'FIN' END AS ponto\n"
            "  FROM velta_pec.tipificacao_gado t\n"
            "  LEFT JOIN velta_pec.motivo_desclassificacao m ON m.codigo = t.motivo_desclassificacao\n"
            " WHERE t.id_tipificacao_gado = :id"));
        c.param(QStringLiteral("id"), inteiroOuZero(id));
        if (c.abrePrimeira()) {
            d.condenacao = static_cast<int>(c.inteiro(QStringLiteral("condenacao")));
            d.motivo = c.texto(QStringLiteral("motivo"));
            d.ponto = c.texto(QStringLiteral("ponto"));
        }
        return d;
    };
    // Removes the previous destination's reason. When the row had no previous destination, the new
    // one's reason is removed instead, which clears any stored row of that reason before it can be
    // inserted again.
    const Destino velho = leDestino(texto(anterior).isEmpty() ? novo : anterior);
    if (!velho.motivo.isEmpty())
        plano.exclui(velho.motivo, bandaB ? QStringLiteral("B") : modoBanda ? QStringLiteral("A") : QStringLiteral("T"));
    const Destino destino = leDestino(novo);
    // An anomaly is added only for a condemning destination that has a reason, and only when that
    // reason is set to disqualify for the sigla in the band's procedencia_classfinal column.
    if (destino.condenacao == 1 && !destino.motivo.isEmpty()) {
        Consulta c(QStringLiteral(
            "SELECT dm.desclassifica FROM velta_pec.destino_abate_motivo dm\n"
            "  JOIN velta_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate\n"
            " WHERE dm.codigo_motivo = :motivo AND d.sigla = :sigla"));
        c.param(QStringLiteral("motivo"), destino.motivo)
            .param(QStringLiteral("sigla"),
                   texto(registros_->valor(bandaB ? QStringLiteral("procedencia_classfinal_b")
                                                  : QStringLiteral("procedencia_classfinal"))));
        // Inserted with band B, A or AB by the same rule as the exclusion, and with result NE.
        if (c.abrePrimeira() && c.inteiro(QStringLiteral("desclassifica")) == 1)
            plano.insere({destino.motivo,
                          bandaB ? QStringLiteral("B") : modoBanda ? QStringLiteral("A") : QStringLiteral("AB"),
                          destino.ponto, QStringLiteral("NE")});
    }
    // Every destination change also queues its weighing column. An empty or non-numeric
    // destination is queued as 0 and later written as null.
    plano.pesagem.append({bandaB ? QStringLiteral("id_tipificacao_gado_b") : QStringLiteral("id_tipificacao_gado"),
                          inteiroOuZero(novo)});
    return true;
}

bool ManutencaoBrincosDetalhe::excedeQuantidadeGTA(const QString& sexo, const QString& sexoAnterior) const {
    // Only M and F are counted; any other sex never exceeds the limit.
    if (sexo != QLatin1String("M") && sexo != QLatin1String("F"))
        return false;
    Consulta c(sqlRecurso(QStringLiteral(":/manutencao_brincos/declarados_gta.sql")));
    c.param(QStringLiteral("lote"), lote.idLote);
    if (!c.abrePrimeira())
        return false;
    const QString s = sexo.toLower();
    const qint64 declarados = c.inteiro(QStringLiteral("declarados_") + s);
    const qint64 abatidos = c.inteiro(QStringLiteral("abatidos_") + s);
    const qint64 correcao = sexoAnterior == sexo ? 1 : 0;
    // The record itself counts once unless it was already of this sex. Example: with 10 males
    // declared and 10 slaughtered, changing F to M gives 10 + 1 - 0 = 11 > 10, so true; re-saving
    // an M record as M gives 10 + 1 - 1 = 10, so false.
    return abatidos + 1 - correcao > declarados;
}

bool ManutencaoBrincosDetalhe::avaliaEAplicaAnomaliasDIA(Plano& plano) {
    // AvaliaAnomaliasDIA: which checks apply, and the result each would record.
    struct Verificacao {
        QString motivo;
        bool valida = false;
        QString resultado;
        bool falha = false;
    };
    // Returns true when the lot's destination has a row for the reason. valida takes that row's
    // desclassifica flag, and the result falls back to the reason's own result, then to NE.
    const auto linhaMotivo = [&](const QString& motivo, Verificacao& v) {
        Consulta c(QStringLiteral(
            "SELECT dm.desclassifica, coalesce(dm.resultado_classificacao, m.resultado_classificacao, 'NE') AS resultado\n"
            "  FROM velta_pec.destino_abate_motivo dm\n"
            "  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = dm.codigo_motivo\n"
            " WHERE dm.id_destino_abate = :destino AND dm.codigo_motivo = :motivo"));
        c.param(QStringLiteral("destino"), lote.idDestino).param(QStringLiteral("motivo"), motivo);
        if (c.abrePrimeira()) {
            v.valida = c.inteiro(QStringLiteral("desclassifica")) == 1;
            v.resultado = c.texto(QStringLiteral("resultado"));
            return true;
        }
        return false;
    };
    Verificacao brinco{QStringLiteral("B#D.I.A."), false, {}, false};
    Verificacao sexo{QStringLiteral("S#D.I.A."), false, {}, false};
    Verificacao idade{QStringLiteral("I#D.I.A."), false, {}, false};
    Verificacao raca{QStringLiteral("R#D.I.A."), false, {}, false};
    const auto antes = [&](const char* c) { return registros_->valorInicioEdicao(QString::fromLatin1(c)); };
    const auto agora = [&](const char* c) { return registros_->valor(QString::fromLatin1(c)); };
    // mudou counts an empty previous value as changed, so a record getting its first DIA number
    // sets diaMudou, and all four checks are then evaluated.
    const bool diaMudou = mudou(antes("numero_dia"), agora("numero_dia"));
    bool aplicaSexo = false, aplicaIdade = false, aplicaRaca = false;
    // Outside the DIA case, a field triggers its check only when it had a previous value that
    // changed; a field filled in for the first time does not.
    if ((!texto(antes("numero_brinco")).isEmpty() && mudou(antes("numero_brinco"), agora("numero_brinco"))) || diaMudou) {
        // A brinco row for the destination marks the sex, age and race checks as applicable, but
        // each still needs its own disqualifying row before aplica uses it.
        if (linhaMotivo(brinco.motivo, brinco))
            aplicaSexo = aplicaIdade = aplicaRaca = true;
    }
    if ((!texto(antes("sexo")).isEmpty() && mudou(antes("sexo"), agora("sexo"))) || diaMudou)
        aplicaSexo = linhaMotivo(sexo.motivo, sexo) || aplicaSexo;
    if ((!texto(antes("id_idade")).isEmpty() && mudou(antes("id_idade"), agora("id_idade"))) || diaMudou)
        aplicaIdade = linhaMotivo(idade.motivo, idade) || aplicaIdade;
    if ((!texto(antes("id_raca")).isEmpty() && mudou(antes("id_raca"), agora("id_raca"))) || diaMudou)
        aplicaRaca = linhaMotivo(raca.motivo, raca) || aplicaRaca;
    // formaDIA decides below whether sex is compared with the DIA's sex or checked against the GTA
    // count.
    const bool formaDIA = brinco.valida;

    // AplicaAnomaliasDIA: duplicates stop the save; then the four checks.
    const QString numeroDia = texto(agora("numero_dia"));
    const QString brincoAtual = texto(agora("numero_brinco"));
    const qint64 registro = agora("id_registro_abate").toLongLong();
    QVariant diaId, diaSexo, diaIdade, diaRaca;
    bool achou = false;
    // "Sem DIA" and an empty number skip the lookup, so no duplicate check runs for them.
    if (numeroDia != kSemDia && !numeroDia.isEmpty()) {
        Consulta d(sqlRecurso(QStringLiteral(":/manutencao_brincos/dia_do_lote.sql")));
        d.param(QStringLiteral("numero"), numeroDia).param(QStringLiteral("lote"), lote.idLote);
        if (d.abrePrimeira()) {
            achou = true;
            diaId = d.valor(QStringLiteral("id_dia"));
            diaSexo = d.valor(QStringLiteral("sexo"));
            diaIdade = d.valor(QStringLiteral("id_idade"));
            diaRaca = d.valor(QStringLiteral("id_raca"));
        }
    }
    if (achou) {
        // gravaRegistro has already set id_dia from the typed number, so an unchanged id_dia means
        // the DIA itself was not changed and only the brinco can clash.
        const bool editadoMesmoDia = registros_->estado() == EstadoConjunto::Editando &&
                                     !diferente(antes("id_dia"), agora("id_dia"));
        if (editadoMesmoDia) {
            if (diferente(antes("numero_brinco"), agora("numero_brinco"))) {
                // Another record of the same slaughter day with the same brinco blocks the save,
                // except rows whose brinco is a traceability sigla.
                Consulta c(QStringLiteral(
                    "SELECT 1 FROM velta_pec.registro_abate r\n"
                    "  LEFT JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
                    " WHERE r.data_abate = CAST(:data AS timestamp) AND r.numero_brinco = :brinco\n"
                    "   AND r.id_registro_abate <> :registro\n"
                    "   AND NOT EXISTS (SELECT 1 FROM velta_pec.v_sigla_ident_rastreabilidade s\n"
                    "                    WHERE s.id_destino_procedencia = la.id_destino_abate\n"
                    "                      AND s.identificacao_sigla = r.numero_brinco)\n"
                    "   AND r.numero_brinco NOT IN ('NR', 'SB', 'SB-EX')\n"
                    " LIMIT 1"));
                c.param(QStringLiteral("data"), lote.data)
                    .param(QStringLiteral("brinco"), brincoAtual)
                    .param(QStringLiteral("registro"), registro);
                if (c.abrePrimeira()) {
                    dialogos().aviso(QStringLiteral("O Brinco \"") + brincoAtual + QStringLiteral("\" já existe!"),
                                     kTituloAdvertencia);
                    return false;
                }
            }
        } else {
            // For a changed DIA or a row being inserted, any other record of the day holding this
            // DIA blocks the save.
            Consulta c(QStringLiteral(
                "SELECT 1 FROM velta_pec.registro_abate r\n"
                " WHERE r.data_abate = CAST(:data AS timestamp) AND r.id_dia = :dia\n"
                "   AND r.id_registro_abate <> :registro LIMIT 1"));
            c.param(QStringLiteral("data"), lote.data).param(QStringLiteral("dia"), diaId).param(
                QStringLiteral("registro"), registro);
            if (c.abrePrimeira()) {
                dialogos().aviso(QStringLiteral("O DIA \"") + numeroDia + QStringLiteral("\" já existe!"),
                                 kTituloAdvertencia);
                return false;
            }
        }
    }
    // Example: DIA 123 with brinco 124 fails, while a brinco equal to the SB_EX sigla never fails.
    brinco.falha = brincoAtual != numeroDia && brincoAtual != SiglaRastreabilidade.SB_EX;
    // When there is no id_dia and no DIA was found, the sex, race and age checks cannot fail.
    const bool semDia = texto(agora("id_dia")).isEmpty() && !achou;
    if (!semDia) {
        // Without a disqualifying brinco row, sex is checked against the GTA count instead of
        // against the DIA.
        sexo.falha = formaDIA ? texto(diaSexo) != texto(agora("sexo"))
                              : excedeQuantidadeGTA(texto(agora("sexo")), texto(antes("sexo")));
        // Empty or non-numeric race and age read as 0 on both sides, so two empty values agree.
        raca.falha = inteiroOuZero(agora("id_raca")) != inteiroOuZero(diaRaca);
        idade.falha = inteiroOuZero(agora("id_idade")) != inteiroOuZero(diaIdade);
    }
    // Each applied check overwrites plano.motivoRegistro, so the last applied check wins: with all
    // four applied, race decides the record's reason.
    const auto aplica = [&](const Verificacao& v, bool seAplica) {
        if (!seAplica)
            return;
        if (v.falha) {
            // A failing check adds its AB anomaly at point CAL only once, and keeps CAL for
            // ultimo_ponto_atualizado on a later save of an edited row.
            if (!plano.existe(v.motivo, QStringLiteral("AB"))) {
                plano.insere({v.motivo, QStringLiteral("AB"), QStringLiteral("CAL"),
                              v.resultado.isEmpty() ? QStringLiteral("NE") : v.resultado});
                vUltimoPontoControle = QStringLiteral("CAL");
            }
            plano.motivoRegistro = v.motivo;
        } else {
            // A passing check removes its AB anomaly; the reason becomes the first remaining one
            // in motivosOrdenados order, or empty, which clears it in the database.
            plano.exclui(v.motivo, QStringLiteral("AB"));
            const QStringList restantes = motivosOrdenados(plano.anomalias);
            plano.motivoRegistro = restantes.isEmpty() ? QString() : restantes.first();
        }
    };
    // The brinco check also applies when only sex applies, even without its own disqualifying row.
    aplica(brinco, brinco.valida || aplicaSexo);
    aplica(sexo, aplicaSexo && sexo.valida);
    aplica(idade, aplicaIdade && idade.valida);
    aplica(raca, aplicaRaca && raca.valida);
    return true;
}

bool ManutencaoBrincosDetalhe::gravaRegistro() {
    if (!RegistroAlterado()) {
        registros_->grava();   // the selection mark only: nothing reaches the database
        return true;
    }
    // The lot is re-read so that the closed-lot rules use its current state; this throws if the
    // lot no longer exists.
    leLote();
    const bool editado = registros_->estado() == EstadoConjunto::Editando;
    const qint64 registro = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    Plano plano;
    // The record's stored anomalies are the starting point that the rules change in memory.
    plano.anomalias = anomalias(registro);
    if (editado) {
        // The last point set by an anomaly action on this screen is copied into the row before the
        // rules run.
        if (texto(registros_->valor(QStringLiteral("ultimo_ponto_atualizado"))) != vUltimoPontoControle &&
            !vUltimoPontoControle.isEmpty())
            registros_->defineValor(QStringLiteral("ultimo_ponto_atualizado"), vUltimoPontoControle);
        const QString numeroDia = texto(registros_->valor(QStringLiteral("numero_dia")));
        QVariant idDia;
        // The typed DIA number is turned into its id; "Sem DIA", an empty number or an unknown
        // number gives a null id_dia.
        if (numeroDia != kSemDia && !numeroDia.isEmpty())
            idDia = BuscaValor(QStringLiteral("velta_pec.dia"), QStringLiteral("id_dia"), QStringLiteral("numero_dia"),
                               numeroDia);
        registros_->defineValor(QStringLiteral("id_dia"), idDia.isNull() ? QVariant() : QVariant(idDia.toInt()));
        // Band A's rule runs whenever id_tipificacao changed, but band B's runs only in band mode,
        // so outside band mode a band B change is saved without this rule.
        if (diferente(registros_->valorInicioEdicao(QStringLiteral("id_tipificacao")),
                      registros_->valor(QStringLiteral("id_tipificacao"))) &&
            !regraDestino(false, plano))
            return false;
        if (parametros.UTILIZA_DESCLASSIFICACAO_BANDA == 1 &&
            diferente(registros_->valorInicioEdicao(QStringLiteral("id_tipificacao_b")),
                      registros_->valor(QStringLiteral("id_tipificacao_b"))) &&
            !regraDestino(true, plano))
            return false;
        // DIA anomalies are evaluated only for traceability version 2, and after the destination
        // rules, so they see the plan those rules built.
        if (vVersaoRastreabilidade == 2 && !avaliaEAplicaAnomaliasDIA(plano))
            return false;
    }
    const QVariant idadeAntes = registros_->valorInicioEdicao(QStringLiteral("id_idade"));
    const QVariant idadeAgora = registros_->valor(QStringLiteral("id_idade"));
    // A record that had no age class and still has none did not change its age (both read as 0).
    const bool idadeIgual = editado && inteiroOuZero(idadeAntes) == inteiroOuZero(idadeAgora);
    // A row being inserted never has idadeIgual set, so its age is always checked.
    if (!idadeIgual) {
        // Closed lots refuse an age change only when ACERTO_POR_IDADE_ANIMAL is 1.
        if (lote.abateEncerrado == 1 && ACERTO_POR_IDADE_ANIMAL == 1) {
            dialogos().aviso(QStringLiteral("Atenção! Não é possível alterar a Idade em Lotes com Abate Encerrado!"));
            return false;
        }
        if (!idadePermitida(idadeAgora, registros_->valor(QStringLiteral("id_especie")))) {
            dialogos().erro(QStringLiteral("Idade não permitida para o gênero informado"), kTituloErro);
            return false;
        }
    }

    // Every rule passed: the record, its anomalies, its reason and its weighing together.
    const QSqlDatabase db = conexaoPrincipal();
    {
        Transacao transacao(db);
        // The row is written straight to the table; the grid's own edit is cancelled afterwards.
        Consulta u(db, QStringLiteral(
            "UPDATE velta_pec.registro_abate SET id_dia = :id_dia, numero_brinco = :numero_brinco,\n"
            "       id_tipificacao = :id_tipificacao, id_tipificacao_b = :id_tipificacao_b, sexo = :sexo,\n"
            "       id_idade = :id_idade, id_raca = :id_raca, data_abate = CAST(:data_abate AS timestamp),\n"
            "       codigo_empresa = :codigo_empresa, ultimo_ponto_atualizado = :ultimo_ponto\n"
            " WHERE id_registro_abate = :registro"));
        // Empty text goes to the database as a typed null; other text goes as its number, with
        // non-numeric text becoming 0.
        const auto valorOuNulo = [&](const char* c) {
            const QVariant v = registros_->valor(QString::fromLatin1(c));
            return texto(v).isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(inteiroOuZero(v));
        };
        const auto textoOuNulo = [&](const char* c) {
            const QString v = texto(registros_->valor(QString::fromLatin1(c)));
            return v.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
        };
        u.param(QStringLiteral("id_dia"), valorOuNulo("id_dia"))
            .param(QStringLiteral("numero_brinco"), textoOuNulo("numero_brinco"))
            .param(QStringLiteral("id_tipificacao"), valorOuNulo("id_tipificacao"))
            .param(QStringLiteral("id_tipificacao_b"), valorOuNulo("id_tipificacao_b"))
            .param(QStringLiteral("sexo"), textoOuNulo("sexo"))
            .param(QStringLiteral("id_idade"), valorOuNulo("id_idade"))
            .param(QStringLiteral("id_raca"), valorOuNulo("id_raca"))
            .param(QStringLiteral("data_abate"), lote.data)
            .param(QStringLiteral("codigo_empresa"), lote.empresa)
            .param(QStringLiteral("ultimo_ponto"), textoOuNulo("ultimo_ponto_atualizado"))
            .param(QStringLiteral("registro"), registro)
            .executa();
        // Deletions run before insertions, so an anomaly removed and added again in the same save
        // ends up present once.
        for (const auto& [motivo, banda] : plano.excluidas) {
            Consulta e(db, QStringLiteral(
                "DELETE FROM velta_pec.historico_anomalia\n"
                " WHERE id_registro_abate = :registro AND motivo_desclassificacao = :motivo\n"
                "   AND (:banda = 'T' OR banda = :banda)"));
            e.param(QStringLiteral("registro"), registro)
                .param(QStringLiteral("motivo"), motivo)
                .param(QStringLiteral("banda"), banda)
                .executa();
        }
        for (const AnomaliaRegistro& a : plano.inseridas) {
            Consulta i(db, QStringLiteral(
                "INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
                "  resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual)\n"
                "VALUES (nextval('velta_pec.sq_historico_anomalia'), :registro, :resultado, :motivo,\n"
                "        :ponto, :banda, 1)"));
            // An inserted anomaly with no point is stored at CAL.
            i.param(QStringLiteral("registro"), registro)
                .param(QStringLiteral("resultado"), a.resultado)
                .param(QStringLiteral("motivo"), a.motivo)
                .param(QStringLiteral("ponto"), a.ponto.isEmpty() ? QStringLiteral("CAL") : a.ponto)
                .param(QStringLiteral("banda"), a.banda)
                .executa();
        }
        // Set only when a DIA check applied; an empty reason becomes NULL through nullif.
        if (plano.motivoRegistro) {
            Consulta m(db, QStringLiteral(
                "UPDATE velta_pec.registro_abate SET motivo_desclassificacao = nullif(:motivo, '')\n"
                " WHERE id_registro_abate = :registro"));
            m.param(QStringLiteral("motivo"), *plano.motivoRegistro).param(QStringLiteral("registro"), registro).executa();
        }
        // A record without a weighing skips every queued weighing update.
        const qint64 pesagem = registros_->valor(QStringLiteral("id_carcaca_pesagem")).toLongLong();
        for (const auto& [coluna, destino] : plano.pesagem) {
            if (pesagem == 0)
                break;
            // The column name comes from this file's literals only.
            Consulta p(db, QStringLiteral("UPDATE velta_pec.carcaca_pesagem SET %1 = :destino\n"
                                          " WHERE id_carcaca_pesagem = :pesagem")
                               .arg(coluna));
            // A destination of 0 clears the weighing column.
            p.param(QStringLiteral("destino"), destino == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(destino))
                .param(QStringLiteral("pesagem"), pesagem)
                .executa();
        }
        // The follow-up routines run on the same connection inside the transaction, so they see
        // the values just written; confirma is reached only if they return normally.
        rotinasAposGravar(db, registro);
        transacao.confirma();
    }
    // The grid's pending edit is discarded because the database already holds the values;
    // voltaPara then reloads the grid and selects the record.
    registros_->cancela();
    voltaPara(registro);
    return true;
}

bool ManutencaoBrincosDetalhe::idadePermitida(const QVariant& idIdade, const QVariant& idEspecie) {
    Consulta g(QStringLiteral(
        "SELECT NOT EXISTS (SELECT 1 FROM velta_pec.genero_idade gi WHERE gi.id_genero = e.id_genero)\n"
        "       OR EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
        "                   WHERE gi.id_genero = e.id_genero AND gi.id_idade = :idade) AS permitida\n"
        "  FROM velta_pec.especie_gado e WHERE e.id_especie_gado = :especie"));
    g.param(QStringLiteral("idade"), inteiroOuZero(idIdade)).param(QStringLiteral("especie"), inteiroOuZero(idEspecie));
    // A missing species row, a genus with no listed age, or a listed age all count as allowed.
    // Example: a genus with ages 1 and 2 refuses age 3, while a genus with no rows accepts every
    // age.
    return !g.abrePrimeira() || g.valor(QStringLiteral("permitida")).toBool();
}

void ManutencaoBrincosDetalhe::rotinasAposGravar(const QSqlDatabase& banco, qint64 registro) {
    Consulta r(banco, QStringLiteral("SELECT id_dia, numero_brinco FROM velta_pec.registro_abate\n"
                                     " WHERE id_registro_abate = :registro"));
    r.param(QStringLiteral("registro"), registro);
    if (!r.abrePrimeira())
        return;
    const QVariant idDia = r.valor(QStringLiteral("id_dia"));
    const QString brinco = r.texto(QStringLiteral("numero_brinco"));
    // The cronology check runs only for version 1, for a lot whose destination requires cronology,
    // and for a record with a DIA id above 0 or the SB_EX brinco.
    if (vVersaoRastreabilidade == 1 && lote.utilizaCronologia == 1 &&
        (inteiroOuZero(idDia) > 0 || brinco == SiglaRastreabilidade.SB_EX)) {
        Consulta(banco, QStringLiteral("SELECT velta_pec.pkg_registro_abate__verifica_cronologia(:dia, :brinco, :lote)"))
            .param(QStringLiteral("dia"), inteiroOuZero(idDia))
            .param(QStringLiteral("brinco"), brinco)
            .param(QStringLiteral("lote"), lote.idLote)
            .executa();
    }
    // These three routines run for every saved or inserted record, in this order, whatever the
    // version.
    Consulta(banco, QStringLiteral("SELECT velta_pec.pkg_registro_abate__classifica_cronologia(:registro)"))
        .param(QStringLiteral("registro"), registro)
        .executa();
    Consulta(banco, QStringLiteral("SELECT velta_pec.pkg_registro_abate__classifica_ph(:registro, 0)"))
        .param(QStringLiteral("registro"), registro)
        .executa();
    Consulta(banco, QStringLiteral("SELECT velta_pec.pkg_historico_anomalia__reprocessa_anomalias(:registro)"))
        .param(QStringLiteral("registro"), registro)
        .executa();
}

namespace {
OpcoesLista leOpcoes(const QString& recurso, int lote, qint64 registro) {
    Consulta c(sqlRecurso(recurso));
    c.param(QStringLiteral("lote"), lote).param(QStringLiteral("registro"), registro);
    c.executa();
    OpcoesLista opcoes;
    // The first column supplies both the value and the text shown.
    while (c.proximo())
        opcoes.append({c.valor(0), c.valor(0).toString()});
    return opcoes;
}
}  // namespace

OpcoesLista ManutencaoBrincosDetalhe::opcoesDia() const {
    // With the list closed or empty, the query receives 0 as the record.
    const qint64 registro = registros_->ativo() && !registros_->vazio()
                                ? registros_->valor(QStringLiteral("id_registro_abate")).toLongLong()
                                : 0;
    return leOpcoes(QStringLiteral(":/manutencao_brincos/dias_livres.sql"), lote.idLote, registro);
}

OpcoesLista ManutencaoBrincosDetalhe::opcoesBrinco() const {
    const qint64 registro = registros_->ativo() && !registros_->vazio()
                                ? registros_->valor(QStringLiteral("id_registro_abate")).toLongLong()
                                : 0;
    return leOpcoes(QStringLiteral(":/manutencao_brincos/brincos_livres.sql"), lote.idLote, registro);
}

QVector<qint64> ManutencaoBrincosDetalhe::selecionados() const {
    QVector<qint64> ids;
    const int marca = registros_->indiceCampo(QStringLiteral("etiqueta"));
    const int chave = registros_->indiceCampo(QStringLiteral("id_registro_abate"));
    // Walks every loaded row by index; only a mark equal to 1 selects the row.
    for (int linha = 0; linha < registros_->quantidade(); ++linha)
        if (registros_->valor(linha, marca).toInt() == 1)
            ids.append(registros_->valor(linha, chave).toLongLong());
    return ids;
}

namespace {
const QString kPesagemRelacionada = QStringLiteral(
    "Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo programa de pesagem!");
}

bool ManutencaoBrincosDetalhe::excluiRegistro() {
    if (!registros_->ativo() || registros_->vazio())
        return false;
    // The grid's value is checked first to show the message. The DELETE repeats the weighing
    // condition, so a row weighed after the grid was read stays in place while true is still
    // returned.
    if (registros_->valor(QStringLiteral("id_carcaca_pesagem")).toLongLong() != 0) {
        dialogos().aviso(kPesagemRelacionada);
        return false;
    }
    const qint64 registro = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    Transacao transacao;
    Consulta(QStringLiteral("DELETE FROM velta_pec.registro_abate\n"
                            " WHERE id_registro_abate = :registro AND coalesce(id_carcaca_pesagem, 0) = 0"))
        .param(QStringLiteral("registro"), registro)
        .executa();
    transacao.confirma();
    abreRegistros();
    return true;
}

bool ManutencaoBrincosDetalhe::excluiSelecionados() {
    // The question comes before the selection is read, so with nothing marked the operator answers
    // first and then sees the error.
    if (!dialogos().pergunta(QStringLiteral("Deseja excluir o(s) registro(s) selecionado(s)?")))
        return false;
    const QVector<qint64> ids = selecionados();
    if (ids.isEmpty()) {
        dialogos().erro(QStringLiteral("É necessário selecionar o(s) registro(s) que deseja excluir"));
        return false;
    }
    {
        Transacao transacao;
        // Key 10 of the IN-clause table carries the marked ids to both statements inside the
        // transaction.
        LimpaClausulaIn(10);
        for (qint64 id : ids)
            InsereClausulaIn(10, id);
        // The same refusal as for one record: a weighed carcass is reversed at the scale first.
        Consulta pesados(QStringLiteral(
            "SELECT count(*) AS pesados FROM velta_pec.registro_abate\n"
            " WHERE id_registro_abate IN (SELECT numero FROM velta.clausula_in WHERE chave = 10)\n"
            "   AND coalesce(id_carcaca_pesagem, 0) <> 0"));
        // Any weighed record among the marked ones rolls the transaction back, and nothing is
        // deleted.
        if (pesados.abrePrimeira() && pesados.inteiro(QStringLiteral("pesados")) > 0) {
            transacao.desfaz();
            dialogos().aviso(kPesagemRelacionada);
            return false;
        }
        Consulta(QStringLiteral(
                     "DELETE FROM velta_pec.registro_abate\n"
                     " WHERE id_registro_abate IN (SELECT numero FROM velta.clausula_in WHERE chave = 10)"))
            .executa();
        transacao.confirma();
    }
    abreRegistros();
    return true;
}

void ManutencaoBrincosDetalhe::adianta() {
    const qint64 registro = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    // The sequence is moved in the database first, then the grid is reopened on the same record.
    AdiantaSequencia(registro, lote.data, lote.empresa, lote.idLote);
    voltaPara(registro);
}

void ManutencaoBrincosDetalhe::retarda() {
    const qint64 registro = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    RetardaSequencia(registro, lote.data, lote.empresa, lote.idLote);
    voltaPara(registro);
}

QPair<qint64, QString> ManutencaoBrincosDetalhe::proximaSequenciaECracha(const QSqlDatabase& banco) const {
    // Each badge part has the non-digits of its first four characters stripped, and parts with no
    // digit are ignored. Example: a highest sequence of 41 and a highest numeric badge part of 12
    // give sequence 42 and badge "13/42".
    Consulta c(banco, QStringLiteral(
        "SELECT coalesce(max(r.sequencia_abate), 0) + 1 AS sequencial_abate,\n"
        "       coalesce(max(nullif(regexp_replace(lpad(substr(velta_pec.parte_cracha(r.cracha), 1, 4), 4, '0'),\n"
        "                                            '[^0-9]', '', 'g'), '')::integer), 0) + 1 AS cracha\n"
        "  FROM velta_pec.registro_abate r\n"
        " WHERE r.data_abate = CAST(:data AS timestamp)\n"
        "   AND (CAST(:empresa AS integer) = 0 OR r.codigo_empresa = CAST(:empresa AS integer))"));
    c.param(QStringLiteral("data"), lote.data)
        .param(QStringLiteral("empresa"), vTipoSequenciaAbate == QLatin1String("E") ? lote.empresa : 0);
    c.abrePrimeira();
    const qint64 sequencia = c.inteiro(QStringLiteral("sequencial_abate"));
    return {sequencia, QString::number(c.inteiro(QStringLiteral("cracha"))) + QStringLiteral("/") +
                           QString::number(sequencia)};
}

qint64 ManutencaoBrincosDetalhe::insereRegistro(const QVariant& idDia, const QString& numeroBrinco,
                                                const QString& sexo, const QVariant& idIdade,
                                                const QVariant& idTipificacao) {
    const QSqlDatabase db = conexaoPrincipal();
    Transacao transacao(db);
    // Called on the same connection before the maxima are read, so the numbering call, the reads
    // and the insert share one transaction.
    Consulta(db, QStringLiteral("SELECT velta_pec.pkg_registro_abate__bloqueia_numeracao(CAST(:data AS timestamp), :empresa)"))
        .param(QStringLiteral("data"), lote.data)
        .param(QStringLiteral("empresa"), vTipoSequenciaAbate == QLatin1String("E") ? lote.empresa : 0)
        .executa();
    const auto [sequencia, cracha] = proximaSequenciaECracha(db);
    const qint64 id = static_cast<qint64>(ProximoSequencial(QStringLiteral("velta_pec.sq_registro_abate")));
    // A DIA id of 0 or less is stored as null, and an empty sex is stored as M.
    Consulta(db, QStringLiteral(
                     "INSERT INTO velta_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate,\n"
                     "  id_lote_abate, sequencia_abate, cracha, manual, id_dia, numero_brinco, sexo, id_idade,\n"
                     "  id_tipificacao)\n"
                     "VALUES (:id, :empresa, CAST(:data AS timestamp), :lote, :sequencia, :cracha, 1, :dia,\n"
                     "        :brinco, :sexo, :idade, :tipificacao)"))
        .param(QStringLiteral("id"), id)
        .param(QStringLiteral("empresa"), lote.empresa)
        .param(QStringLiteral("data"), lote.data)
        .param(QStringLiteral("lote"), lote.idLote)
        .param(QStringLiteral("sequencia"), sequencia)
        .param(QStringLiteral("cracha"), cracha)
        .param(QStringLiteral("dia"), idDia.isNull() || idDia.toInt() <= 0 ? QVariant(QMetaType::fromType<int>())
                                                                            : QVariant(idDia.toInt()))
        .param(QStringLiteral("brinco"), numeroBrinco)
        .param(QStringLiteral("sexo"), sexo.isEmpty() ? QStringLiteral("M") : sexo)
        .param(QStringLiteral("idade"), idIdade.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(idIdade.toInt()))
        .param(QStringLiteral("tipificacao"),
               idTipificacao.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(idTipificacao.toInt()))
        .executa();
    // The routines run before confirma, so the insert and its classification are committed
    // together.
    rotinasAposGravar(db, id);
    transacao.confirma();
    voltaPara(id);
    return id;
}

bool ManutencaoBrincosDetalhe::imprimeEtiquetas() {
    // A permission of 0 refuses before any question is asked.
    if (PERMITE_IMP_ETQ_MAN_BRINCO == 0) {
        dialogos().aviso(
            QStringLiteral("Atenção! Usuário sem permissão para imprimir Etiquetas através deste programa!\r"
                           "Verifique as permissões do Usuário no Cadastro de Entidades Aba \"Permissões\" - "
                           "\"Produção\""),
            QStringLiteral("Atenção"));
        return false;
    }
    if (!dialogos().pergunta(QStringLiteral("Deseja imprimir a(s) etiqueta(s) do(s) registro(s) selecionado(s)?")))
        return false;
    PedidoMensagem pedido;
    pedido.texto = QStringLiteral("Selecione a porta da Impressora") + QString(17, QLatin1Char(' '));
    pedido.pedePorta = true;
    pedido.manutencao = true;
    pedido.tocaSom = false;
    const RespostaMensagem resposta = dialogos().mensagem(pedido);
    // A cancelled port dialog prints nothing.
    if (!resposta.confirmado)
        return false;
    // Keys 1 and 2 of the IN-clause table are refilled with the chosen pieces and bands before the
    // selection is checked.
    LimpaClausulaIn(1);
    for (int peca : resposta.pecas)
        InsereClausulaIn(1, peca);
    LimpaClausulaIn(2);
    for (const QString& banda : resposta.bandas)
        InsereClausulaIn(2, banda);
    const QVector<qint64> ids = selecionados();
    if (ids.isEmpty()) {
        dialogos().erro(QStringLiteral("É necessário selecionar o(s) registro(s) que deseja imprimir as etiquetas."));
        return false;
    }
    QStringList pecas;
    for (int peca : resposta.pecas)
        pecas << QString::number(peca);
    // One chosen band prints that band; no band or several bands print AB.
    const QString banda = resposta.bandas.size() == 1 ? resposta.bandas.first() : QStringLiteral("AB");
    // When no piece is chosen, pieces 1,2,3 are printed.
    for (qint64 id : ids)
        imprimeEtiquetaCracha(id, resposta.porta, pecas.isEmpty() ? QStringLiteral("1,2,3") : pecas.join(QLatin1Char(',')),
                              banda);
    // The grid is reopened after the loop, even when some records printed nothing.
    abreRegistros();
    return true;
}

void ManutencaoBrincosDetalhe::imprimeEtiquetaCracha(qint64 registro, const QString& porta,
                                                     const QString& pecas, const QString& banda) {
    // Checked once per record, so with no parameters each marked record shows the same warning:
    // three marked records give three warnings.
    if (!parametros.existe) {
        dialogos().aviso(QStringLiteral("É necessário informar o layout e quantidade de etiquetas a ser impressa no "
                                        "programa \"Parâmetros Compra de Gado\" !"));
        return;
    }
    if (parametros.LAYOUT_ATIVO == 0) {
        dialogos().aviso(QStringLiteral("O Layout (%1) parametrizado nos Parâmetros de Compra Gado, encontra-se "
                                        "\"Inativo\", alterar o Layout no cadastro de Parâmetros de Compra Gado!")
                             .arg(parametros.LAYOUT_ETIQUETA_CLASSIFICACAO));
        return;
    }
    // Each badge's own record: its badge, weighing and printing mark, found by its id.
    Consulta r(QStringLiteral(
        "SELECT velta_pec.parte_cracha(cracha) AS cracha, coalesce(id_carcaca_pesagem, 0) AS id_carcaca_pesagem,\n"
        "       coalesce(imprimiu, 0) AS imprimiu FROM velta_pec.registro_abate WHERE id_registro_abate = :id"));
    r.param(QStringLiteral("id"), registro);
    // A record deleted since the grid was read is skipped without a message.
    if (!r.abrePrimeira())
        return;
    const QString cracha = r.texto(QStringLiteral("cracha"));
    TImprimeEtqClass impressao;
    impressao.IDLayout = parametros.LAYOUT_ETIQUETA_CLASSIFICACAO;
    impressao.DataAbate = lote.data.startOfDay();
    impressao.QtdeEtiqueta = parametros.QUANTIDADE_ETIQUETAS;
    TLayoutEtq saida;
    saida.Layout = parametros.LAYOUT_ETIQUETA_CLASSIFICACAO;
    saida.Porta = porta;
    saida.Pecas = pecas;
    // Only the first layout slot is filled; the second is left empty.
    impressao.Config = {saida, TLayoutEtq()};
    impressao.ExecLayoutImpressaoDataUtilizacao = true;
    impressao.ExecRegistraImpressao = true;
    // The record's current printing mark is passed along with the badge part read here.
    impressao.imprimirEtiquetas(nullptr, banda, porta, static_cast<int>(r.inteiro(QStringLiteral("imprimiu"))),
                                false, cracha);
}

namespace {
RegrasAnomalias regrasDe(const ManutencaoBrincosDetalhe& d) {
    // Copies the company parameters, the lot and the siglas that the anomaly rules need; abre must
    // have run first for these to be filled.
    RegrasAnomalias r;
    r.REBAIXAMENTO_PROCEDENCIA = d.parametros.REBAIXAMENTO_PROCEDENCIA;
    r.UTILIZA_DESCLASSIFICACAO_BANDA = d.parametros.UTILIZA_DESCLASSIFICACAO_BANDA;
    r.idDestinoLote = d.lote.idDestino;
    r.idLote = d.lote.idLote;
    r.siglaNR = d.SiglaRastreabilidade.NR;
    r.siglaSB = d.SiglaRastreabilidade.SB;
    return r;
}
}  // namespace

bool ManutencaoBrincosDetalhe::incluiAnomalia(const QString& ponto, const QString& banda, const QString& motivo) {
    if (!registros_->ativo() || registros_->vazio())
        return false;
    const qint64 atual = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    const QVector<qint64> marcados = selecionados();
    AnomaliasRegistro anomalias(regrasDe(*this));
    // The extra question is asked only when two or more rows are marked; answering No adds the
    // anomaly to the current record alone.
    if (marcados.size() >= 2 &&
        dialogos().pergunta(QStringLiteral("Deseja gerar esta anomalia para todos os registros selecionados?"))) {
        // The current record goes first, and a refusal there stops before any other record is
        // touched.
        if (!anomalias.incluiAnomalia(atual, ponto, banda, motivo))
            return false;
        QVector<qint64> outros = marcados;
        // The current record is removed from the rest so that it is not added twice.
        outros.removeAll(atual);
        anomalias.incluiAnomaliaEmVarios(outros, ponto, banda, motivo);
    } else if (!anomalias.incluiAnomalia(atual, ponto, banda, motivo)) {
        return false;
    }
    // Kept for the next save of an edited row, which copies it into ultimo_ponto_atualizado.
    vUltimoPontoControle = ponto;
    voltaPara(atual);
    return true;
}

bool ManutencaoBrincosDetalhe::excluiAnomalia(const QString& motivo, const QString& banda) {
    if (!registros_->ativo() || registros_->vazio() || motivo.isEmpty())
        return false;
    const qint64 atual = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    const QVector<qint64> marcados = selecionados();
    AnomaliasRegistro anomalias(regrasDe(*this));
    bool excluiu = false;
    if (marcados.size() >= 2) {
        if (!dialogos().pergunta(
                QStringLiteral("Deseja excluir esta anomalia para todos os registros selecionados?")))
            return false;
        // Only marked records that have the anomaly are changed, and the result is true when at
        // least one exclusion succeeded.
        for (qint64 registro : marcados)
            if (AnomaliasRegistro::ExisteAnomalia(motivo, banda, registro))
                excluiu = anomalias.excluiAnomalia(registro, motivo, banda) || excluiu;
    } else {
        if (!dialogos().pergunta(QStringLiteral("Deseja excluir esta Anomalia?")))
            return false;
        excluiu = anomalias.excluiAnomalia(atual, motivo, banda);
        // The cronology classification is rerun only on the single-record path.
        if (excluiu)
            Consulta(QStringLiteral("SELECT velta_pec.pkg_registro_abate__classifica_cronologia(:registro)"))
                .param(QStringLiteral("registro"), atual)
                .executa();
    }
    // The grid is reopened even when nothing was excluded.
    voltaPara(atual);
    return excluiu;
}

bool ManutencaoBrincosDetalhe::incluiOcorrencia(int idOcorrencia, const QString& banda) {
    if (!registros_->ativo() || registros_->vazio() || idOcorrencia <= 0)
        return false;
    const qint64 atual = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    const QVector<qint64> marcados = selecionados();
    AnomaliasRegistro ocorrencias(regrasDe(*this));
    bool incluiu = false;
    if (marcados.size() >= 2 &&
        dialogos().pergunta(QStringLiteral("Deseja gerar esta ocorrência para todos os registros selecionados?"))) {
        // The current record leads the list and the marked ones follow without repeating it. The
        // result is true when at least one inclusion succeeded, and the grid is not reopened.
        QVector<qint64> todos{atual};
        for (qint64 id : marcados)
            if (id != atual)
                todos.append(id);
        incluiu = ocorrencias.incluiOcorrenciaEmVarios(todos, idOcorrencia, banda) > 0;
    } else {
        incluiu = ocorrencias.incluiOcorrencia(atual, idOcorrencia, banda);
    }
    return incluiu;
}

bool ManutencaoBrincosDetalhe::excluiOcorrencia(int idOcorrencia, const QString& banda) {
    if (!registros_->ativo() || registros_->vazio() || idOcorrencia <= 0)
        return false;
    const qint64 atual = registros_->valor(QStringLiteral("id_registro_abate")).toLongLong();
    const QVector<qint64> marcados = selecionados();
    AnomaliasRegistro ocorrencias(regrasDe(*this));
    if (marcados.size() >= 2) {
        if (!dialogos().pergunta(
                QStringLiteral("Deseja excluir esta ocorrência para todos os registros selecionados?")))
            return false;
        // Each marked record is tried, and true is returned once the operator agreed, whatever the
        // individual calls returned.
        for (qint64 id : marcados)
            ocorrencias.excluiOcorrencia(id, idOcorrencia, banda);
        return true;
    }
    if (!dialogos().pergunta(QStringLiteral("Deseja excluir esta ocorrência de qualidade?")))
        return false;
    ocorrencias.excluiOcorrencia(atual, idOcorrencia, banda);
    return true;
}

void ManutencaoBrincosDetalhe::preparaCarregarGRF() {
    // Key 99 is cleared first, so it stays empty when there is no parameter row; the company used
    // is the session's current one, not the lot's.
    LimpaClausulaIn(99);
    const QVariant layout = Consulta::escalar(
        QStringLiteral("SELECT layout_etiqueta_classificacao FROM velta_pec.parametros WHERE codigo_empresa = :empresa"),
        {{QStringLiteral("empresa"), RetornaEmpresa().toInt()}});
    if (!layout.isNull())
        InsereClausulaIn(99, layout.toLongLong());
}
