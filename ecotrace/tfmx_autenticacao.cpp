#include "ecotrace/tfmx_autenticacao.h"

#include "ecotrace/cofre_senha.h"
#include "module/consulta.h"

TFMXAutenticacao::TFMXAutenticacao(const QSqlDatabase& conexao, int idServico,
                                   const QString& nomeServico, int empresa)
    : FSQLConnection(conexao) {
    Consulta cgc(conexao, QStringLiteral(
                              "SELECT cgc FROM velta_fis.empresa WHERE codigo_empresa = :empresa"));
    cgc.param(QStringLiteral("empresa"), empresa);
    if (cgc.abrePrimeira())
        FCNPJ = limpaCnpj(cgc.texto(QStringLiteral("cgc")));

    Consulta conta(conexao, QString());
    if (idServico == 0) {
        conta.defineSql(
            QStringLiteral("SELECT usuario, senha, url FROM velta_mat.integracao_api "
                           "WHERE upper(nome) = upper(:nome) ORDER BY id_integracao_api LIMIT 1"));
        conta.param(QStringLiteral("nome"), nomeServico);
    } else {
        conta.defineSql(
            QStringLiteral("SELECT usuario, senha, url FROM velta_mat.integracao_api "
                           "WHERE id_integracao_api = :id"));
        conta.param(QStringLiteral("id"), idServico);
    }
    if (conta.abrePrimeira()) {
        FEMAIL = conta.texto(QStringLiteral("usuario"));
        FSENHA = conta.texto(QStringLiteral("senha"));
        FBASEURL = conta.texto(QStringLiteral("url"));
    }
    separaEndereco(FBASEURL, FHOST, FPORTA);
}

QString TFMXAutenticacao::SENHA() const {
    if (FSENHA.isEmpty())
        return {};
    return CofreSenha::decifra(FSENHA, CofreSenha::chaveImplantacao());
}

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

QString TFMXAutenticacao::limpaCnpj(const QString& cgc) {
    QString limpo = cgc;
    limpo.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    return limpo;
}
