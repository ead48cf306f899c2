#pragma once

#include <QString>

// A test certificate authority and a server certificate signed by it for hostName, made with the
// openssl command in folder (ca.pem, ca.key, servidor.pem, servidor.key; keys owner-only). Files
// already there are kept. Returns an empty text, or what went wrong.
QString geraCertificados(const QString& pasta, const QString& nomeHost);
