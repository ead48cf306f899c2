/*
 * Turns a label layout into printed ZPL labels. Imprimir reads the layout's query and the template
 * for the station's resolution, binds the routine's parameters through vincula, and formats each
 * row's columns with textoCampoEtiqueta. It then fills the template and sends it with
 * EnviaParaImpressora, which opens, writes and closes a port for every label. Port failures are
 * rethrown through lancaErroImpressora as operator messages naming the failed step. Every run,
 * whether it finishes or fails, ends by recording the layout's use; on the failing path, a failure
 * of that record is only logged so it cannot replace the error already raised.
 */
#include "devices/etiqueta_zpl.h"

#include "devices/configuracao_dispositivos.h"
#include "devices/escritor_porta.h"
#include "devices/modelo_zpl.h"
#include "devices/parametros_sql.h"
#include "devices/progresso_impressao.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logEtiquetas, "velta.etiquetas")

TParametrosEtiquetaList::TParametrosEtiquetaList(
    const QVector<QPair<QString, QVariant>>& parametros) {
    // Each entry takes its value's own type, so the conversion branch in vincula never applies to
    // these entries, and a null QVariant that carries a type keeps it.
    for (const auto& p : parametros)
        Add({p.first, p.second, p.second.metaType()});
}

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta& valor) {
    // Records are owned on the heap, so the pointers that Get and GetParam hand out stay valid
    // while the list lives, even as more records are added.
    itens_.push_back(std::make_unique<TParametrosEtiqueta>(valor));
    // The new record's index, so the first Add returns 0.
    return Count() - 1;
}

PParametrosEtiqueta TParametrosEtiquetaList::Get(int indice) const {
    // at() throws std::out_of_range for an index outside 0..Count()-1, including a negative one,
    // which the cast turns into a huge size.
    return itens_.at(static_cast<size_t>(indice)).get();
}

PParametrosEtiqueta TParametrosEtiquetaList::GetParam(const QString& nome) const {
    // A linear scan: when names are duplicated, the earliest record added wins and a later one is
    // never bound.
    for (const auto& p : itens_)
        if (p->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

void TParametrosEtiquetaList::vincula(Consulta& consulta, const QString& sql, int layout) const {
    // Only the names the SQL declares are bound. Offered parameters the query does not use are
    // ignored, so a routine can offer more than any one layout needs.
    for (const QString& nome : parametrosDeclarados(sql)) {
        const PParametrosEtiqueta p = GetParam(nome);
        if (!p)
            throw ErroVelta(
                QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) "
                               "não previsto na Rotina de Impressão")
                    .arg(nome)
                    .arg(layout));
        QVariant valor = p->valor;
        // A null value with a known type becomes a typed null, so the binding carries that type.
        // Otherwise a value of another type is converted when Qt allows it; for example, an int 5
        // offered for a string parameter binds "5".
        if (valor.isNull() && p->tipoDados.isValid())
            valor = QVariant(p->tipoDados);
        else if (p->tipoDados.isValid() && valor.metaType() != p->tipoDados &&
                 valor.canConvert(p->tipoDados))
            valor.convert(p->tipoDados);
        consulta.param(nome, valor);
    }
}

namespace {
// Used only for the error message: any code other than "2" or "3", including an empty one, reads
// as the default 203 dpi.
QString nomeResolucao(const QString& resolucao) {
    if (resolucao == QLatin1String("2"))
        return QStringLiteral("300 dpi");
    if (resolucao == QLatin1String("3"))
        return QStringLiteral("600 dpi");
    return QStringLiteral("203 dpi");
}
}  // namespace

QString ResolucaoImpressora() {
    // Null when the station has no row; that null becomes empty text below and so turns into "1".
    const QVariant r = Consulta::escalar(
        QStringLiteral("SELECT resolucao_impressora_zebra FROM velta_pcp.parametro_balanca "
                       "WHERE codigo_empresa = :empresa AND estacao = :estacao"),
        {{QStringLiteral("empresa"), RetornaEmpresa().toInt()},
         {QStringLiteral("estacao"), NomeEstacaoTrabalho()}});
    const QString texto = r.toString().trimmed();
    return texto.isEmpty() ? QStringLiteral("1") : texto;
}

void MarcaUtilizacaoLayout(int layout) {
    Consulta c(
        QStringLiteral("SELECT velta_ven.pkg_layout_exp__setar_data_utilizacao(:ID_LAYOUT_EXP)"));
    c.mantemPreparada().param(QStringLiteral("ID_LAYOUT_EXP"), layout).executa();
}

void marcaUtilizacaoLayoutSemFalhar(int layout) {
    try {
        // Only std::exception is caught and logged, so the exception the caller is already
        // handling stays the one that reaches the operator.
        MarcaUtilizacaoLayout(layout);
    } catch (const std::exception& e) {
        qCWarning(logEtiquetas) << "Uso do layout" << layout << "não registrado:" << e.what();
    }
}

QString mensagemLayoutSemEtiqueta(int layout, const QString& alvo) {
    return QStringLiteral("O layout de etiqueta %1 não gerou nenhuma etiqueta para %2: nada foi "
                          "impresso.")
        .arg(layout)
        .arg(alvo);
}

QString textoCampoEtiqueta(const QVariant& valor, TipoCampo tipo) {
    // A null value yields empty text for every type, so a missing value leaves its template field
    // blank.
    if (valor.isNull())
        return {};
    switch (tipo) {
        case TipoCampo::DataHora: {
            const QDateTime dh = valor.toDateTime();
            // A value at exactly 00:00:00.000 prints the date only; one second past midnight
            // prints the date and the time.
            return dh.time() == QTime(0, 0) ? dh.toString(QStringLiteral("dd/MM/yyyy"))
                                            : dh.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case TipoCampo::Flutuante:
            // Up to 15 significant digits, then a decimal comma: 0.1 prints "0,1" and 1e20 prints
            // "1e+20".
            return QString::number(valor.toDouble(), 'g', 15)
                .replace(QLatin1Char('.'), QLatin1Char(','));
        case TipoCampo::Decimal: {
            QString t = valor.toString();
            // Trailing zeros are trimmed only after a decimal point, so "12.500" gives "12,5" and
            // "10.000" gives "10", while "100" keeps its zeros.
            if (t.contains(QLatin1Char('.'))) {
                while (t.endsWith(QLatin1Char('0')))
                    t.chop(1);
                if (t.endsWith(QLatin1Char('.')))
                    t.chop(1);
            }
            return t.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        case TipoCampo::Logico:
            // Capitalized English words, not "true"/"false" or a localized form.
            return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return valor.toString();
    }
}

void lancaErroImpressora(const std::exception& erro, const QString& porta) {
    // Null unless the failure came from EscritorPorta; in that case the step named in the error
    // picks the message.
    const auto* falhaPorta = dynamic_cast<const ErroPorta*>(&erro);
    qWarning("Impressora %s: %s", qUtf8Printable(porta), erro.what());
    // The cause (no default queue, a refused connection...) goes with the message: it is what
    // the operator or the plant's IT can act on.
    const QString causa = QString::fromUtf8(erro.what()).trimmed();
    const auto comCausa = [&causa](const QString& texto) {
        return causa.isEmpty() ? texto : texto + QStringLiteral(" Causa: ") + causa;
    };
    if (falhaPorta) {
        switch (falhaPorta->etapa()) {
            case ErroPorta::Etapa::Abrir:
                throw ErroVelta(comCausa(
                    QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta)));
            case ErroPorta::Etapa::Escrever:
                throw ErroVelta(
                    comCausa(QStringLiteral("Problemas ao enviar dados para a impressora !")));
            case ErroPorta::Etapa::Fechar:
                throw ErroVelta(
                    comCausa(QStringLiteral("Problemas ao fechar a conexão com a impressora !")));
        }
    }
    // Any failure that is not an ErroPorta reads as a failure to open the connection with that
    // port.
    throw ErroVelta(comCausa(
        QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta)));
}

void EnviaParaImpressora(const QString& texto, const QString& porta) {
    // Blank text returns before the port is opened, so an empty template costs no connection.
    if (texto.trimmed().isEmpty())
        return;
    try {
        // Each label gets its own open, write and close, so labels never share a connection.
        EscritorPorta escritor(porta);
        escritor.abre();
        escritor.escreve(texto.toUtf8() + "\r\n");
        escritor.fecha();
    } catch (const std::exception& e) {
        lancaErroImpressora(e, porta);
    }
}

bool TParametrosEtiquetaList::Imprimir(const QString& porta, const QString& sqlDados,
                                       ProgressoImpressao* progresso, int layout) {
    // Counts rows, not labels sent: a row whose filled template is blank is still counted, though
    // EnviaParaImpressora sends nothing for it.
    int enviadas = 0;
    try {
        // The layout with the model for the station's printer resolution (ResolucaoImpressora),
        // in one round trip: every label asks for both.
        Consulta l(QStringLiteral(
            "SELECT l.sql, r.resolucao,\n"
            "       CASE r.resolucao WHEN '2' THEN l.layout_etiqueta_300dpi\n"
            "                        WHEN '3' THEN l.layout_etiqueta_600dpi\n"
            "                        ELSE l.layout_etiqueta END AS modelo\n"
            "  FROM velta_ven.layout_exp l,\n"
            "       (SELECT coalesce(nullif(btrim((SELECT p.resolucao_impressora_zebra\n"
            "                                        FROM velta_pcp.parametro_balanca p\n"
            "                                       WHERE p.codigo_empresa =\n"
            "                                             velta.pkg_velta__get_empresa()\n"
            "                                         AND p.estacao = :estacao)), ''), '1')\n"
            "                 AS resolucao) r\n"
            " WHERE l.id_layout_exp = :layout AND l.novo_layout = 1"));
        l.mantemPreparada()
            .param(QStringLiteral("estacao"), NomeEstacaoTrabalho())
            .param(QStringLiteral("layout"), layout);
        // No row comes back when the layout does not exist or is not a new-style layout
        // (novo_layout = 1).
        if (!l.abrePrimeira())
            throw ErroVelta(
                QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.")
                    .arg(layout));
        const QString resolucao = l.texto(QStringLiteral("resolucao"));
        QString sql = l.texto(QStringLiteral("sql"));
        const QString modelo = l.texto(QStringLiteral("modelo"));
        // The layout's own SQL must be present even when sqlDados replaces it below.
        if (sql.trimmed().isEmpty())
            throw ErroVelta(
                QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. "
                               "Por favor verifique.")
                    .arg(layout));
        // The message names the resolution whose template is missing; for example, code "2" names
        // the 300 dpi field.
        if (modelo.trimmed().isEmpty())
            throw ErroVelta(
                QStringLiteral("O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. "
                               "Por favor verifique.")
                    .arg(nomeResolucao(resolucao))
                    .arg(layout));
        if (!sqlDados.trimmed().isEmpty())
            sql = sqlDados;

        Consulta dados(sql);
        // Binding uses the query actually run, so a replacing sqlDados may declare only parameters
        // that the list offers.
        vincula(dados, sql, layout);
        dados.mantemPreparada().executa();
        if (progresso)
            progresso->mostra(1, false);
        while (dados.proximo()) {
            ++enviadas;
            QList<ColunaEtiqueta> colunas;
            // Columns keep the query's order and names, and preencheModeloZPL fills the template
            // from these texts.
            for (int i = 0; i < dados.colunas(); ++i)
                colunas.append(
                    {dados.nomeColuna(i), textoCampoEtiqueta(dados.valor(i), dados.tipo(i))});
            EnviaParaImpressora(preencheModeloZPL(modelo, colunas), porta);
            if (progresso)
                progresso->avanca();
        }
    } catch (...) {
        // On any failure the use is still recorded, but a failure of that record is only logged,
        // so the original exception is the one rethrown.
        marcaUtilizacaoLayoutSemFalhar(layout);
        if (progresso)
            progresso->esconde();
        throw;
    }
    // After a completed run, a failure to record the use raises to the caller even though the
    // labels were already sent.
    MarcaUtilizacaoLayout(layout);
    if (progresso)
        progresso->esconde();
    // False for a query with no rows; imprimirEtiquetas turns that into the
    // mensagemLayoutSemEtiqueta error.
    return enviadas > 0;
}

bool ImprimirEtiquetaZPL(const ParametrosEtiqueta& parametros, const QString& porta,
                         const QString& sql, int layout, ProgressoImpressao* progresso) {
    // The list owns copies of the parameters for this one print run.
    TParametrosEtiquetaList lista(parametros);
    return lista.Imprimir(porta, sql, progresso, layout);
}
