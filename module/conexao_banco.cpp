#include "module/conexao_banco.h"

#include "module/configuracao_modulo.h"
#include "module/consulta.h"
#include "module/erro_banco.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QSqlError>
#include <QSqlQuery>

ConexaoBanco::ConexaoBanco(const QString& nomeConexao) : nomeConexao_(nomeConexao) {
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao_);
}

ConexaoBanco::~ConexaoBanco() {
    for (const QString& sessao : std::as_const(sessoesSeparadas_))
        fechaSessaoSeparada(sessao);
    fecha();
    QSqlDatabase::removeDatabase(nomeConexao_);
}

void ConexaoBanco::defineParametros(const ParametrosConexao& parametros) {
    parametros_ = parametros;
}

namespace {
// The answer to the role's challenge: HMAC-SHA256 of the challenge's bytes (given in hexadecimal)
// keyed by SHA-256 of salt ":" password, in hexadecimal.
QString respostaDesafioPapel(const QString& senha, const QString& sal, const QString& desafio) {
    const QByteArray chave = QCryptographicHash::hash(sal.toUtf8() + ':' + senha.toUtf8(),
                                                      QCryptographicHash::Sha256);
    return QString::fromLatin1(QMessageAuthenticationCode::hash(QByteArray::fromHex(desafio.toLatin1()),
                                                                chave, QCryptographicHash::Sha256)
                                   .toHex());
}

QString naoInformado(const char* nome, const char* significado) {
    return QStringLiteral("O parâmetro %1 (%2) não foi informado.")
        .arg(QLatin1String(nome), QString::fromUtf8(significado));
}
}  // namespace

void ConexaoBanco::configura(QSqlDatabase& banco) const {
    const EnderecoServidor endereco = EnderecoServidor::deTexto(parametros_.servidor);
    if (endereco.banco.isEmpty())
        throw ErroVelta(naoInformado("SERVER NAME", "servidor e banco de dados"));
    if (parametros_.usuario.isEmpty())
        throw ErroVelta(naoInformado("USER NAME", "usuário do banco de dados"));
    // Every setting is given, also the empty ones, so that none is taken from the client
    // library's environment (PGHOST, PGPORT, PGUSER, PGPASSWORD, PGOPTIONS...).
    banco.setHostName(endereco.hostOuPadrao());
    banco.setPort(endereco.portaOuPadrao());
    banco.setDatabaseName(endereco.banco);
    banco.setUserName(parametros_.usuario);
    banco.setPassword(parametros_.senha);
    QString opcoes = QStringLiteral("connect_timeout=10;application_name=velta_rastreabilidade;options=''");
    if (parametros_.senha.isEmpty())
        opcoes += QStringLiteral(";password=''");
    banco.setConnectOptions(opcoes);
}

void ConexaoBanco::conectaEPrepara(QSqlDatabase& banco) const {
    configura(banco);
    if (!banco.open())
        throw ErroBanco::de(banco.lastError());
    try {
        passosAposConectar(banco, parametros_.empresaPadrao);
    } catch (...) {
        banco.close();
        throw;
    }
}

void ConexaoBanco::abre() {
    QSqlDatabase banco = QSqlDatabase::database(nomeConexao_, false);
    Consulta::descartaPreparadas(nomeConexao_);
    if (banco.isOpen())
        banco.close();
    conectaEPrepara(banco);
    Consulta::permitePreparadas(nomeConexao_);
    jaAberta_ = true;
}

bool ConexaoBanco::restabeleceSePerdida() {
    if (!jaAberta_)
        return false;
    {
        QSqlDatabase banco = QSqlDatabase::database(nomeConexao_, false);
        if (banco.isOpen()) {
            QSqlQuery teste(banco);
            if (teste.exec(QStringLiteral("SELECT 1")))
                return false;
        }
    }
    abre();
    if (empresa_)
        defineEmpresa(banco(), *empresa_);
    return true;
}

void ConexaoBanco::fecha() {
    Consulta::descartaPreparadas(nomeConexao_);
    QSqlDatabase banco = QSqlDatabase::database(nomeConexao_, false);
    if (banco.isOpen())
        banco.close();
}

bool ConexaoBanco::aberta() const {
    return QSqlDatabase::database(nomeConexao_, false).isOpen();
}

QSqlDatabase ConexaoBanco::banco() const {
    return QSqlDatabase::database(nomeConexao_, false);
}

QSqlDatabase ConexaoBanco::abreSessaoSeparada(const QString& nomeConexao) const {
    QSqlDatabase banco = QSqlDatabase::contains(nomeConexao)
                             ? QSqlDatabase::database(nomeConexao, false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
    sessoesSeparadas_.insert(nomeConexao);
    if (banco.isOpen())
        return banco;
    Consulta::descartaPreparadas(nomeConexao);
    conectaEPrepara(banco);
    Consulta::permitePreparadas(nomeConexao);
    return banco;
}

void ConexaoBanco::fechaSessaoSeparada(const QString& nomeConexao) {
    if (!QSqlDatabase::contains(nomeConexao))
        return;
    Consulta::descartaPreparadas(nomeConexao);
    {
        QSqlDatabase banco = QSqlDatabase::database(nomeConexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
}

void ConexaoBanco::passosAposConectar(const QSqlDatabase& banco, const QString& empresaPadrao) {
    // 1. Application role: the module answers the session's challenge with a code only the role
    //    password can give, then the role's privileges apply. The password never travels: the
    //    server may log statements and their values.
    Consulta desafio(banco, QStringLiteral("SELECT sal, desafio FROM velta.desafio_papel()"));
    desafio.abrePrimeira();
    Consulta(banco, QStringLiteral("SELECT velta.prova_papel(:resposta)"))
        .param(QStringLiteral("resposta"),
               respostaDesafioPapel(ConfiguracaoModulo::senhaPapel(), desafio.texto(QStringLiteral("sal")),
                                    desafio.texto(QStringLiteral("desafio"))))
        .executa();
    Consulta(banco, QStringLiteral("SET ROLE velta_user")).executa();
    // 2. Session language settings.
    Consulta(banco, QStringLiteral("SELECT velta.set_nls_parameters()")).executa();
    //    A session that stops inside a transaction (a frozen station) is ended by the server
    //    after this long, so it cannot hold the day's numbering or a record's lock for good; no
    //    operation of the module keeps a transaction open longer (EcoTrace's deadline is shorter).
    Consulta(banco, QStringLiteral("SET idle_in_transaction_session_timeout = '30s'")).executa();
    // 3. Default company.
    defineEmpresa(banco, empresaDoTexto(empresaPadrao, QLocale::system()));
}

void ConexaoBanco::defineEmpresa(const QSqlDatabase& banco, double empresa) {
    Consulta(banco, QStringLiteral("SELECT velta.pkg_velta__set_empresa(:empresa)"))
        .param(QStringLiteral("empresa"), empresa)
        .executa();
}
