/*
 * Calls to the EcoTrace integration for final classification: whether the service row exists,
 * sending a record's classification per side, sending the rescue weight, and asking the automated
 * classification API for a quality. Each call opens the service account on the main connection,
 * builds a TFMXEcoTrace client from its host and port, tags the client with an identifier text and
 * passes it a dataset read from a bundled SQL resource. The sends report failure as text, empty
 * meaning success, and turn any std::exception into that text.
 */
#include "classification/ecotrace_classificacao.h"

#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "module/conjunto_dados.h"
#include "module/consulta.h"
#include "module/sql_recurso.h"

#include <QJsonDocument>
#include <QJsonObject>

// True when the query returns a row; it filters only by the name ECOTRACE, not by company.
bool EcoTraceClassificacaoAtivo() {
    return Consulta(QStringLiteral("SELECT id_integracao_api FROM velta_mat.integracao_api "
                                   "WHERE nome = 'ECOTRACE'"))
        .abrePrimeira();
}

namespace {
const QString kServico = QStringLiteral("ECOTRACE");
}

QString EnviaClassificacaoEcoTrace(qint64 idRegistroAbate, qint64 idLoteAbate, const QString& banda,
                                   bool dif, int empresa) {
    try {
        const QSqlDatabase db = conexaoPrincipal();
        // Account id 0 with the service name; a negative portaServico is refused with the raw
        // PORTA value in the message.
        const TFMXAutenticacao conta(db, 0, kServico, empresa);
        const int porta = conta.portaServico();
        if (porta < 0)
            return QStringLiteral("Porta do serviço EcoTrace inválida: %1").arg(conta.PORTA());
        TFMXEcoTrace cliente(conta.HOST(), porta);
        cliente.setCodigoEmpresaAutenticacao(empresa);
        cliente.setSQLConexao(db);
        QStringList falhas;
        // Side "A" sends only side 1; any other text, such as "B" or "AB", sends sides 1 and 2.
        const QVector<int> lados = banda == QLatin1String("A") ? QVector<int>{1} : QVector<int>{1, 2};
        for (const int lado : lados) {
            // A fresh query for each side, with the side number as the banda parameter.
            Consulta q(db, sqlRecurso(QStringLiteral(":/classificacao/classificacao_ecotrace.sql")));
            q.param(QStringLiteral("lote"), idLoteAbate)
                .param(QStringLiteral("id"), idRegistroAbate)
                .param(QStringLiteral("dif"), dif ? 1 : 0)
                .param(QStringLiteral("banda"), lado);
            ConjuntoDados linha = ConjuntoDados::de(q);
            // When the query finds no row the identifier is left as it was, and the send below
            // still runs with the empty dataset.
            if (!linha.vazio())
                cliente.setIdentificador(QStringLiteral("Lote %1 - Sequêncial %2 - Banda %3")
                                             .arg(linha.valor(QStringLiteral("nr_lote_abate")).toString())
                                             .arg(linha.valor(QStringLiteral("nr_sequencial")).toLongLong())
                                             .arg(lado));
            // One side failing does not stop the other; each failure adds a line, the service's
            // own message when it gives one. Example: both sides refused with no message gives two
            // lines, for banda 1 and banda 2.
            if (!cliente.EnviaClassificaoAbateEcotraceMETODO(&linha))
                falhas << (cliente.MSGRetorno().isEmpty()
                               ? QStringLiteral("Classificação da banda %1 não aceita pelo EcoTrace.").arg(lado)
                               : cliente.MSGRetorno());
        }
        // Empty when every side was accepted.
        return falhas.join(QLatin1Char('\n'));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

QString EnviaPesoResgateEcoTrace(qint64 idRegistroAbate, int empresa) {
    try {
        const QSqlDatabase db = conexaoPrincipal();
        const TFMXAutenticacao conta(db, 0, kServico, empresa);
        if (conta.portaServico() < 0)
            return QStringLiteral("Porta do serviço EcoTrace inválida: %1").arg(conta.PORTA());
        TFMXEcoTrace cliente(conta.HOST(), conta.portaServico());
        cliente.setCodigoEmpresaAutenticacao(empresa);
        cliente.setSQLConexao(db);
        Consulta q(db, sqlRecurso(QStringLiteral(":/classificacao/peso_resgate_ecotrace.sql")));
        q.param(QStringLiteral("id"), idRegistroAbate);
        ConjuntoDados linhas = ConjuntoDados::de(q);
        // No row to send counts as success.
        if (linhas.vazio())
            return {};
        // Both sides go in this single call, hence "Banda 1 e 2".
        cliente.setIdentificador(QStringLiteral("Lote %1 - Banda 1 e 2 - Sequência %2")
                                     .arg(linhas.valor(QStringLiteral("NUMERO_LOTE")).toString(),
                                          linhas.valor(QStringLiteral("SEQUENCIA")).toString()));
        if (!cliente.AtualizaPesoResgateEcotraceMETODO(&linhas))
            return cliente.MSGRetorno();
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

QualidadeAutomatica BuscaQualidadeAutomatica(const TParametrosClassificacao& p, const QString& sequencia,
                                             int banda, const QDate& dataAbate) {
    QualidadeAutomatica r;
    const qint64 servico = p.idApiClassAutoCarcaca.toLongLong();
    // No API configured (null or 0): a warning only, with no quality, so the caller may go on.
    if (servico == 0) {
        r.falha = QStringLiteral("Atenção! Api Classificação Automatizada 2.0 não informada nos Parâmetros de "
                                 "Matéria-Prima - Aba Abate - Rastreabilidade - Ponto de Controle");
        r.aviso = true;
        return r;
    }
    const QString prefixo = QStringLiteral("Atenção! Falha ao obter a Qualidade Automática! Verifique a integração %1 - %2")
                                .arg(servico)
                                .arg(p.descApiClassAutoCarcaca);
    QString resposta;
    try {
        const QSqlDatabase db = conexaoPrincipal();
        const TFMXAutenticacao conta(db, static_cast<int>(servico), kServico, p.defaultCompany);
        // Here a negative port becomes 0 instead of being refused as in the sends.
        TFMXEcoTrace cliente(conta.HOST(), qMax(0, conta.portaServico()));
        cliente.setIdApiIntegracao(static_cast<int>(servico));
        cliente.setCodigoEmpresaAutenticacao(p.defaultCompany);
        cliente.setSQLConexao(db);
        cliente.setIdentificador(QStringLiteral("Data Abate %1 - Sequêncial %2 - Banda %3")
                                     .arg(dataAbate.toString(QStringLiteral("dd/MM/yyyy")), sequencia)
                                     .arg(banda));
        // A failed call or an exception leaves resposta empty, which leads to the default-quality
        // path below.
        if (!cliente.ConsultaSequencialMETODO_IA(dataAbate, sequencia, banda, resposta))
            resposta.clear();
    } catch (const std::exception&) {
        resposta.clear();
    }
    // Lowest quality id whose given column equals the value; Null when none matches. The column is
    // always one of the two literals passed below.
    auto qualidadePorColuna = [](const char* coluna, const QVariant& valor) -> QVariant {
        return Consulta::escalar(QStringLiteral("SELECT id_qualidade_carcaca FROM velta_pec.qualidade_carcaca "
                                                "WHERE %1 = :v ORDER BY id_qualidade_carcaca LIMIT 1")
                                     .arg(QLatin1String(coluna)),
                                 {{QStringLiteral("v"), valor}});
    };
    if (resposta.trimmed().isEmpty()) {
        // Empty response: falls back to the configured default quality idQualidadeCarcacaIa,
        // checked to still exist; with no default it fails.
        if (p.idQualidadeCarcacaIa.isNull()) {
            r.falha = prefixo + QStringLiteral("Erro: Retorno vazio.");
            return r;
        }
        r.idQualidade = qualidadePorColuna("id_qualidade_carcaca", p.idQualidadeCarcacaIa);
        if (r.idQualidade.isNull())
            r.falha = QStringLiteral("Atenção! Qualidade da carcaça não localizada! %1 - %2")
                          .arg(p.idQualidadeCarcacaIa.toString(), p.descrQualPadraoCarcaca);
        return r;
    }
    const QJsonObject objeto = QJsonDocument::fromJson(resposta.toUtf8()).object();
    // Only a JSON true in "code" marks a service error; QJsonValue::toBool reads a numeric code as
    // false.
    if (objeto.value(QStringLiteral("code")).toBool()) {
        r.falha = prefixo + QStringLiteral(" Erro: ") + objeto.value(QStringLiteral("message")).toString();
        return r;
    }
    if (!objeto.contains(QStringLiteral("data")) || !objeto.value(QStringLiteral("data")).isObject()) {
        r.falha = prefixo + QStringLiteral("Erro: Bloco Data não encontrado.");
        return r;
    }
    const QJsonObject dados = objeto.value(QStringLiteral("data")).toObject();
    // A missing or non-numeric gradingId reads as 0. Example: gradingId 12 picks the lowest
    // quality whose id_classificacao is 12.
    const int grading = dados.value(QStringLiteral("gradingId")).toInt();
    r.idQualidade = qualidadePorColuna("id_classificacao", grading);
    if (r.idQualidade.isNull())
        r.falha = QStringLiteral("Atenção! Qualidade da carcaça não localizada! %1 - %2")
                      .arg(grading)
                      .arg(dados.value(QStringLiteral("gradingName")).toString());
    return r;
}
