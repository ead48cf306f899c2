/*
 * Loads the service account and the company's tax number in a single query, keeping the connection
 * it was given. The account row is found by id, or by name when the id is 0. The stored password
 * is deciphered only when SENHA asks for it. The URL is split into host and port for portaServico.
 */
#include "ecotrace/tfmx_autenticacao.h"

#include "ecotrace/cofre_senha.h"
#include "module/consulta.h"

TFMXAutenticacao::TFMXAutenticacao(const QSqlDatabase& conexao, int idServico,
                                   const QString& nomeServico, int empresa)
    : FSQLConnection(conexao) {
    // The company's tax number and the account in one round trip: a confirmation reads them
    // every time it reports to the service.
    const QString conta =
        idServico == 0
            ? QStringLiteral("SELECT usuario, senha, url FROM velta_mat.integracao_api "
                             "WHERE upper(nome) = upper(:nome) ORDER BY id_integracao_api LIMIT 1")
            : QStringLiteral("SELECT usuario, senha, url FROM velta_mat.integracao_api "
                             "WHERE id_integracao_api = :id");
    // The lateral join on a one-row select always yields one row. When no account matches,
    // id_conta is null and the account fields stay empty, while cgc still arrives.
    Consulta c(conexao,
               QStringLiteral("SELECT (SELECT e.cgc FROM velta_fis.empresa e\n"
                              "         WHERE e.codigo_empresa = :empresa) AS cgc,\n"
                              "       a.usuario, a.senha, a.url, a.id_conta\n"
                              "  FROM (SELECT 1) x\n"
                              "  LEFT JOIN LATERAL (SELECT usuario, senha, url, 1 AS id_conta FROM (") +
                   conta + QStringLiteral(") c) a ON true"));
    c.mantemPreparada().param(QStringLiteral("empresa"), empresa);
    if (idServico == 0)
        c.param(QStringLiteral("nome"), nomeServico);
    else
        c.param(QStringLiteral("id"), idServico);
    c.abrePrimeira();
    FCNPJ = limpaCnpj(c.texto(QStringLiteral("cgc")));
    if (!c.nulo(QStringLiteral("id_conta"))) {
        FEMAIL = c.texto(QStringLiteral("usuario"));
        FSENHA = c.texto(QStringLiteral("senha"));
        FBASEURL = c.texto(QStringLiteral("url"));
    }
    separaEndereco(FBASEURL, FHOST, FPORTA);
}

QString TFMXAutenticacao::SENHA() const {
    if (FSENHA.isEmpty())
        return {};
    return CofreSenha::decifra(FSENHA, CofreSenha::chaveImplantacao());
}

// A URL without a port gives 80 for http: and 443 otherwise. A port text that is not a number from
// 1 to 65535 gives -1.
int TFMXAutenticacao::portaServico() const {
    if (FPORTA.isEmpty())
        return FBASEURL.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ? 80 : 443;
    bool ok = false;
    const int porta = FPORTA.toInt(&ok);
    return ok && porta > 0 && porta < 65536 ? porta : -1;
}

void TFMXAutenticacao::separaEndereco(const QString& url, QString& host, QString& porta) {
    const qsizetype barras = url.indexOf(QLatin1String("//"));
    const QString resto = barras >= 0 ? url.mid(barras + 2) : url;
    const qsizetype doisPontos = resto.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        host = resto.left(doisPontos);
        porta = resto.mid(doisPontos + 1, 10);
    } else {
        host = resto;
        porta.clear();
    }
}

// Strips the separators of a formatted CNPJ, so 11.111.111/1111-11 becomes 11111111111111. Any
// other characters are left in place.
QString TFMXAutenticacao::limpaCnpj(const QString& cgc) {
    QString limpo = cgc;
    limpo.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    return limpo;
}
