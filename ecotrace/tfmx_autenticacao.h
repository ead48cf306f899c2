#pragma once

#include <QSqlDatabase>
#include <QString>

// The account of one outside service, read from velta_mat.integracao_api (service id 0: the row
// named nomeServico) and the tax number of the authenticating company.
class TFMXAutenticacao {
public:
    TFMXAutenticacao(const QSqlDatabase& conexao, int idServico, const QString& nomeServico,
                     int empresa);

    const QString& EMAIL() const { return FEMAIL; }
    // The account password, decrypted now (it is kept encrypted); only a login asks for it.
    QString SENHA() const;
    const QString& CNPJ() const { return FCNPJ; }
    const QString& DBNAME() const { return FDBNAME; }
    const QString& PORTA() const { return FPORTA; }
    const QString& HOST() const { return FHOST; }
    const QString& BASEURL() const { return FBASEURL; }
    const QSqlDatabase& SQLCONNECTION() const { return FSQLConnection; }
    // PORTA as a number; the scheme's default port (443, or 80 for http) when the address has none;
    // -1 when it is not a number.
    int portaServico() const;

    // The address split after its first "//": host before the first ":", then at most ten
    // characters of port; no ":" leaves the port empty.
    static void separaEndereco(const QString& url, QString& host, QString& porta);
    // CGC without "/", "-" and ".".
    static QString limpaCnpj(const QString& cgc);

private:
    QString FEMAIL;
    QString FSENHA;  // encrypted
    QString FCNPJ;
    QString FDBNAME;
    QString FPORTA;
    QString FHOST;
    QString FBASEURL;
    QSqlDatabase FSQLConnection;
    bool FIsDBX = true;
};
