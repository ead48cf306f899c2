/*
 * Prints the first line checkpoint's identification and leather labels, either for the record just
 * confirmed or in one of two reprint modes, segundaVia (typed sequence) or ultimaEtiqueta (the
 * day's last). imprimeEtiqueta decides whether the label is due, reads its source record through
 * origemNormal or origemReimpressao, and hands it to imprime, which checks the layout and prints
 * it. Every failure is routed through falha, which writes the message lines and throws
 * FalhaEtiqueta. The public mode flags, the reprint selections and painelSequencia are shared with
 * the screen. A scope guard clears the mode flags after each print, so reimprime sets the mode
 * again before each label.
 */
#include "checkpoints/ponto1_etiquetas.h"

#include "checkpoints/etiqueta_largura_fixa.h"

#include "devices/etiqueta_zpl.h"
#include "ecotrace/falhas_ecotrace.h"
#include "module/dialogs.h"
#include "module/consulta.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"
#include "module/texto_sql.h"

#include <QDateTime>
#include <QScopeGuard>

// Only stores the flags; imprimeEtiqueta recomputes removerRegistro when it rethrows through
// falha.
FalhaEtiqueta::FalhaEtiqueta(const QString& mensagem, bool removerRegistro, bool silenciosa)
    : ErroVelta(mensagem), removerRegistro_(removerRegistro), silenciosa_(silenciosa) {}

// One label kind: its layout as the parameters hold it, its printer and its refusal texts.
struct EtiquetasPonto1::Etiqueta {
    // Layout id; Null or 0 means no layout and is refused.
    QVariant layout;
    // Holding 0 marks the layout inactive and refuses the print.
    QVariant ativo;
    // 1 selects the ZPL printer path, anything else the fixed-width path.
    QVariant novoLayout;
    QString porta;
    QString campo;         // the parameter screen's field, as the refusals name it
    QString fimSemLayout;  // what ends the refusal for a missing layout
};

// The slaughter record a label prints.
struct EtiquetasPonto1::Origem {
    QVariant idRegistroAbate;
    QString cracha;
    qint64 sequencia = 0;
};

namespace {
// Prefix of the refusal texts that locates the parameter; each refusal appends the label's field
// name after it.
const QString kLocalParametros = QStringLiteral(
    "\"Parâmetros Compra de Gado\" - Aba \"Abate\" - \"Rastreabilidade\" - \"Ponto de Controle\" "
    "- Campo ");

// A Null layout formats as "0".
QString numeroLayout(const QVariant& layout) {
    return QString::number(layout.toLongLong());
}

// Null and 0 both mean no layout was configured.
bool semLayout(const QVariant& layout) {
    return layout.isNull() || layout.toLongLong() == 0;
}

}  // namespace

EtiquetasPonto1::EtiquetasPonto1(const TParametros& parametros, const TRegistroAbate& registro,
                                 const QDate& dataAbate, LinhasMensagem& mensagens,
                                 PerguntasEtiquetasPonto1& perguntas)
    : parametros_(parametros),
      registro_(registro),
      dataAbate_(dataAbate),
      mensagens_(mensagens),
      perguntas_(perguntas) {}

// A chosen port overrides the parameter only once it is non-empty, and it lasts for the object's
// lifetime.
QString EtiquetasPonto1::portaImpressora() const {
    return portaEscolhida_.isEmpty() ? parametros_.portaImpressora : portaEscolhida_;
}

QString EtiquetasPonto1::portaImpressoraCouro() const {
    return portaCouroEscolhida_.isEmpty() ? parametros_.portaImpressoraCouro : portaCouroEscolhida_;
}

// Does not touch the reprint selections or the chosen ports.
void EtiquetasPonto1::reinicia() {
    segundaVia = false;
    ultimaEtiqueta = false;
    painelSequencia.limpaEsconde();
}

// Starts from the in-memory record and replaces the badge with the stored column when the record
// exists and the column is not Null.
EtiquetasPonto1::Origem EtiquetasPonto1::origemNormal() const {
    Origem origem{registro_.idRegistroAbate, registro_.numeroCracha, registro_.sequenciaAbate};
    // The badge column as it was written (with method "E" it is the zero-padded sequence).
    if (!registro_.idRegistroAbate.isNull()) {
        const QVariant cracha =
            Consulta::escalar(QStringLiteral("SELECT cracha FROM velta_pec.registro_abate "
                                             "WHERE id_registro_abate = :id"),
                              {{QStringLiteral("id"), registro_.idRegistroAbate}});
        if (!cracha.isNull())
            origem.cracha = cracha.toString();
    }
    return origem;
}

// Reads the reprinted record; false, after telling the operator, when there is none or (for
// the leather label) when its lot prints no leather label.
bool EtiquetasPonto1::origemReimpressao(Origem& origem, bool couro) {
    // The block named differs by mode, and only the typed-sequence mode binds :sequencia.
    Consulta c(AlternaBlocosSQL(
        sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_reimpressao.sql")),
        {ultimaEtiqueta ? QStringLiteral("SEQUENCIA") : QStringLiteral("ULTIMA")}, false));
    c.param(QStringLiteral("data_abate"), dataAbate_)
        .param(QStringLiteral("empresa"), parametros_.defaultCompany);
    if (!ultimaEtiqueta)
        c.param(QStringLiteral("sequencia"), painelSequencia.valor);
    // Sets etiquetaNaoEncontrada_ so reimprime skips the leather reprint and the operator is told
    // only once; the typed-sequence panel is cleared.
    if (!c.abrePrimeira()) {
        etiquetaNaoEncontrada_ = true;
        if (ultimaEtiqueta) {
            dialogos().aviso(QStringLiteral("Atenção! Nenhum Animal localizado para esta Data de "
                                            "Abate %1!")
                                 .arg(dataAbate_.toString(QStringLiteral("dd/MM/yyyy"))));
        } else {
            dialogos().aviso(QStringLiteral("Etiqueta não encontrada"));
            painelSequencia.limpaEsconde();
        }
        return false;
    }
    origem.idRegistroAbate = c.valor(QStringLiteral("id_registro_abate"));
    origem.cracha = c.texto(QStringLiteral("cracha"));
    origem.sequencia = c.inteiro(QStringLiteral("sequencia_abate"));
    // This refusal leaves etiquetaNaoEncontrada_ unset, and origem has already been overwritten
    // with the found record.
    if (couro && c.inteiro(QStringLiteral("imprimir_etiqueta_couro")) == 0) {
        dialogos().aviso(QStringLiteral("Atenção! Animal sequência %1 não pertence a um Lote com "
                                        "Impressão de Etiqueta do Couro Ativa!")
                             .arg(origem.sequencia));
        return false;
    }
    return true;
}

void EtiquetasPonto1::imprime(const Etiqueta& etiqueta, const Origem& origem) {
    // Shows the warning itself and throws as silent, so reimprime shows no second box.
    auto recusa = [](const QString& texto) {
        dialogos().MostraAviso(texto, 15, false);
        throw FalhaEtiqueta(texto.trimmed(), false, true);
    };
    if (semLayout(etiqueta.layout))
        recusa(QStringLiteral("É necessário informar o layout a ser impresso no programa ") +
               kLocalParametros + etiqueta.campo + etiqueta.fimSemLayout);
    const QString layout = numeroLayout(etiqueta.layout);
    if (valeNumero(etiqueta.ativo, 0))
        recusa(QStringLiteral("O Layout (%1) parametrizado nos Parâmetros de Compra Gado, "
                              "encontrasse \"Inativo\", alterar o Layout no cadastro de "
                              "Parâmetros de Compra Gado!")
                   .arg(layout));
    // The blank-SQL refusal below applies to both print paths, even though only the fixed-width
    // path uses the SQL.
    const QString sql = BuscaValor(QStringLiteral("VELTA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                                   QStringLiteral("ID_LAYOUT_EXP"), etiqueta.layout.toLongLong(),
                                   QStringLiteral("ATIVO = 1"))
                            .toString();
    if (sql.trimmed().isEmpty())
        recusa(QStringLiteral("É necessário informar o SQL para o Layout %1, informado em: ")
                   .arg(layout) +
               kLocalParametros + etiqueta.campo + QStringLiteral("!"));

    // The record id is passed as a double, or as a Null double when there is no record; the
    // slaughter date is passed at midnight and the company as a double.
    const ParametrosEtiqueta parametros = {
        {QStringLiteral("ID_REGISTRO_ABATE"), origem.idRegistroAbate.isNull()
                                                  ? QVariant(QMetaType::fromType<double>())
                                                  : QVariant(origem.idRegistroAbate.toDouble())},
        {QStringLiteral("CRACHA"), origem.cracha},
        {QStringLiteral("DATA_ABATE"), QDateTime(dataAbate_, QTime(0, 0))},
        {QStringLiteral("EMPRESA"), static_cast<double>(parametros_.defaultCompany)},
    };
    const int idLayout = static_cast<int>(etiqueta.layout.toLongLong());
    const bool impressa = valeNumero(etiqueta.novoLayout, 1)
                              ? ImprimirEtiquetaZPL(parametros, etiqueta.porta, QString(), idLayout)
                              : imprimeLarguraFixa(sql, parametros, etiqueta.porta, idLayout);
    // This error is a plain ErroVelta, so imprimeEtiqueta treats it as not silent.
    if (!impressa)
        throw ErroVelta(mensagemLayoutSemEtiqueta(
            idLayout, QStringLiteral("a sequência %1").arg(origem.sequencia)));
}

// Clears vImprimiuEtiqueta, which imprimeEtiqueta set, then writes two red lines and always
// throws.
void EtiquetasPonto1::falha(const QString& texto, const Origem& origem, bool remover,
                            bool silenciosa) {
    vImprimiuEtiqueta = false;
    mensagens_.escreve(QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: %1")
                           .arg(origem.sequencia),
                       true);
    mensagens_.escreveTecnica(QStringLiteral("Mensagem Técnica: ") + texto, true, 9);
    throw FalhaEtiqueta(texto, remover, silenciosa);
}

void EtiquetasPonto1::ImprimeEtiquetaIdentificacao() {
    imprimeEtiqueta(false);
}

void EtiquetasPonto1::ImprimeEtiquetaCouro() {
    imprimeEtiqueta(true);
}

// fimSemLayout closes the missing-layout text: a space for the leather label and "!" for the
// identification label.
EtiquetasPonto1::Etiqueta EtiquetasPonto1::etiqueta(bool couro) const {
    if (couro)
        return {parametros_.layout_etiqueta_couro,
                parametros_.layout_etiqueta_couro_ativo,
                parametros_.novo_layout_etiqueta_couro,
                portaImpressoraCouro(),
                QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Rastreabilidade Couro"),
                QStringLiteral(" ")};
    return {parametros_.idLayoutEtqIdentificaAbate,
            parametros_.layout_etiqueta_ativo,
            parametros_.novo_layout,
            portaImpressora(),
            QStringLiteral("\"Layout Etiqueta Identificação"),
            QStringLiteral("!")};
}

// Set before anything else, so only falha can leave it false afterwards.
void EtiquetasPonto1::imprimeEtiqueta(bool couro) {
    vImprimiuEtiqueta = true;
    // Neither mode set means a normal print; copia is the typed-sequence reprint.
    const bool normal = !segundaVia && !ultimaEtiqueta;
    const bool copia = segundaVia;
    // Runs on every exit, including throws and early returns, and resets both modes and this
    // kind's reprint selection.
    const auto fim = qScopeGuard([this, couro] {
        segundaVia = false;
        ultimaEtiqueta = false;
        (couro ? vReimprimirEtiquetaCouro : vReimprimirEtiquetaIdentificacao) = false;
    });
    // A leather label is due when the company prints them here and the loaded lot asks for
    // them, also for a reprint of another lot's animal.
    const QVariant& couroNestePonto = parametros_.imprimir_etiqueta_couro_p1;
    // The identification label is always due. A leather label needs the company parameter
    // non-zero, the loaded lot's flag non-zero, and either a normal print or a leather reprint
    // selection. Example: reprinting only the identification label leaves the leather label not
    // due.
    const bool devida =
        !couro || (!couroNestePonto.isNull() && couroNestePonto.toInt() != 0 &&
                   (normal || vReimprimirEtiquetaCouro) && registro_.ImprimirEtiquetaCouro != 0);
    // Seeds the sequence that the failure lines show if the source read itself throws; a typed
    // reprint uses the panel's number.
    Origem origem{registro_.idRegistroAbate, registro_.numeroCracha,
                  copia ? painelSequencia.valor : registro_.sequenciaAbate};
    try {
        if (devida) {
            if (normal) {
                origem = origemNormal();
            } else if (!origemReimpressao(origem, couro)) {
                if (copia && couro)
                    painelSequencia.limpaEsconde();
                return;
            }
            imprime(etiqueta(couro), origem);
        }
        // The identification label leaves the typed sequence to the leather reprint.
        if (copia && (couro || !vReimprimirEtiquetaCouro))
            painelSequencia.limpaEsconde();
    } catch (const FalhaEtiqueta& f) {
        // Asks for the record's removal only for a normal identification label, and keeps the
        // silent flag of the refusal.
        falha(f.mensagem(), origem, normal && !couro, f.silenciosa());
    } catch (const std::exception& e) {
        // Any other error is shown by reimprime in an error box.
        falha(textoDaFalha(e), origem, normal && !couro, false);
    }
}

// Clears the modes so both labels print as normal. A throwing identification label stops the
// leather label from being tried, while devida alone decides whether the leather label prints.
void EtiquetasPonto1::ImprimeEtiquetasConfirmacao() {
    segundaVia = false;
    ultimaEtiqueta = false;
    if (parametros_.metodoEtiqueta())
        ImprimeEtiquetaIdentificacao();
    ImprimeEtiquetaCouro();
}

// Defaults to the identification label only; the operator is asked only when the leather parameter
// holds 1.
void EtiquetasPonto1::selecionaReimpressao() {
    vReimprimirEtiquetaCouro = false;
    vReimprimirEtiquetaIdentificacao = true;
    if (valeNumero(parametros_.imprimir_etiqueta_couro_p1, 1))
        perguntas_.selecionaEtiquetas(vReimprimirEtiquetaIdentificacao, vReimprimirEtiquetaCouro);
}

// Reprints the chosen labels in a reprint mode (segundaVia or ultimaEtiqueta). Nothing raises:
// a failure is on the message lines and, unless the operator was already told, in an error box.
void EtiquetasPonto1::reimprime(bool& modo) {
    // Reset here so a not-found result from the identification reprint is seen below.
    etiquetaNaoEncontrada_ = false;
    try {
        if (vReimprimirEtiquetaIdentificacao && parametros_.metodoEtiqueta()) {
            modo = true;
            ImprimeEtiquetaIdentificacao();
        }
        // A record that is not there is told once.
        if (etiquetaNaoEncontrada_) {
            vReimprimirEtiquetaCouro = false;
        } else if (vReimprimirEtiquetaCouro) {
            // Set again because the first label's scope guard cleared the mode.
            modo = true;
            ImprimeEtiquetaCouro();
        }
    } catch (const FalhaEtiqueta& f) {
        // Silent failures were already shown by imprime's warning.
        if (!f.silenciosa())
            dialogos().erro(f.mensagem());
    } catch (const std::exception& e) {
        dialogos().erro(textoDaFalha(e));
    }
}

// The panel opens only with method "E" and at least one label selected; the reprint itself waits
// for Enter.
void EtiquetasPonto1::B_SegundaViaClick() {
    selecionaReimpressao();
    if ((vReimprimirEtiquetaIdentificacao || vReimprimirEtiquetaCouro) &&
        parametros_.metodoEtiqueta()) {
        painelSequencia.visivel = true;
        painelSequencia.azul = true;
        painelSequencia.foco = true;
    }
}

// The value is stored before the check; a value of 0 or less hides the panel and clears it back to
// 0.
void EtiquetasPonto1::TeclaEnterSequencia(qint64 sequenciaDigitada) {
    painelSequencia.valor = sequenciaDigitada;
    if (sequenciaDigitada <= 0) {
        painelSequencia.limpaEsconde();
        return;
    }
    reimprime(segundaVia);
}

// Reprints immediately without using the panel's sequence.
void EtiquetasPonto1::B_UltimaEtiquetaClick() {
    selecionaReimpressao();
    reimprime(ultimaEtiqueta);
}

bool EtiquetasPonto1::botaoImpressoraVisivel() const {
    return parametros_.metodoEtiqueta() && parametros_.crachaNestePonto();
}

void EtiquetasPonto1::B_ImpressoraClick() {
    // A blank choice would leave every label without a printer: the port in force stays.
    if (!valeNumero(parametros_.imprimir_etiqueta_couro_p1, 1)) {
        QString porta = portaImpressora();
        if (perguntas_.escolhePorta(porta) && !porta.trimmed().isEmpty())
            portaEscolhida_ = porta.trimmed();
        return;
    }
    QString identificacao = portaImpressora();
    QString couro = portaImpressoraCouro();
    // Cancelling keeps both ports; each blank answer keeps its own port.
    if (!perguntas_.escolhePortas(identificacao, couro))
        return;
    if (!identificacao.trimmed().isEmpty())
        portaEscolhida_ = identificacao.trimmed();
    if (!couro.trimmed().isEmpty())
        portaCouroEscolhida_ = couro.trimmed();
}

// An unset layout falls back to the identification layout, which may itself be Null.
QVariant EtiquetasPonto1::layoutGRF() const {
    return FLayout_EXP_GRF.isNull() ? parametros_.idLayoutEtqIdentificaAbate : FLayout_EXP_GRF;
}

// Only checks that the query runs, whatever rows it returns; a Null layout is bound as 0.
bool EtiquetasPonto1::AbreGrf() const {
    try {
        Consulta c(
            QStringLiteral("SELECT g.id_pacote_grf FROM velta_ven.layout_exp_grf g "
                           "  JOIN velta_pcp.pacote_grf p ON p.id_pacote_grf = g.id_pacote_grf "
                           " WHERE g.id_layout_exp = :layout"));
        c.param(QStringLiteral("layout"), layoutGRF().isNull() ? QVariant(0) : layoutGRF());
        c.executa();
        return true;
    } catch (const std::exception& e) {
        qWarning("Pacotes gráficos do layout não abertos: %s", e.what());
        return false;
    }
}

// Filter key 99 is cleared first, so the screen sees no layout when there is none.
void EtiquetasPonto1::B_CarregarGRFClick() {
    try {
        LimpaClausulaIn(99);
        if (!semLayout(layoutGRF()))
            InsereClausulaIn(99, layoutGRF().toLongLong());
        perguntas_.abreImpressaoGRF();
    } catch (const std::exception& e) {
        dialogos().erro(textoDaFalha(e));
    }
}
