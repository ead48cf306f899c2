/*
 * Seals and opens integration passwords. cifra draws a random IV, encrypts the UTF-8 password
 * under a key derived from the key text, appends an HMAC over IV and ciphertext, then encodes the
 * result and adds the prefix. decifra checks prefix, length and MAC before it decrypts anything,
 * and each of these failures raises the same erroDecifra. So a wrong key and an altered value
 * cannot be told apart.
 */
#include "ecotrace/cofre_senha.h"

#include "module/configuracao_modulo.h"
#include "module/erro_banco.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <memory>

namespace CofreSenha {

namespace {

const QString prefixo = QStringLiteral("v1:");
constexpr int tamanhoIv = 16;
constexpr int tamanhoMac = 32;

// The distinct labels turn one key text into two different 32-byte keys, so the cipher key and the
// MAC key never share bytes.
QByteArray chaveDerivada(const char* uso, const QString& chave) {
    return QCryptographicHash::hash(QByteArray(uso) + chave.toUtf8(), QCryptographicHash::Sha256);
}

QByteArray autentica(const QByteArray& dados, const QString& chave) {
    return QMessageAuthenticationCode::hash(dados, chaveDerivada("autentica:", chave),
                                            QCryptographicHash::Sha256);
}

ErroVelta erroDecifra() {
    return ErroVelta(QStringLiteral(
        "A senha da conta de integração não pôde ser decifrada: a chave de integração desta "
        "instalação não é a que a cifrou, ou o valor gravado foi alterado."));
}

QByteArray aes(bool cifrar, const QByteArray& entrada, const QByteArray& chave,
               const QByteArray& iv) {
    // Freeing the context through the unique_ptr covers every exit, including both throws below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, cifrar ? 1 : 0) != 1)
        throw erroDecifra();
    // Padding adds at most one 16-byte block, so 32 spare bytes suffice; e.g. a 10-byte password
    // encrypts to 16 bytes, buffer 42, resized to 16. On decryption a bad padding makes
    // EVP_CipherFinal_ex fail and throws.
    QByteArray saida(entrada.size() + 32, '\0');
    auto* s = reinterpret_cast<unsigned char*>(saida.data());
    int n1 = 0;
    int n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), s, &n1,
                         reinterpret_cast<const unsigned char*>(entrada.constData()),
                         int(entrada.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), s + n1, &n2) != 1)
        throw erroDecifra();
    saida.resize(n1 + n2);
    return saida;
}

}  // namespace

QString chaveImplantacao() {
    // A non-empty VELTA_INTEGRATION_KEY_FILE takes precedence over the file in the configuration
    // folder.
    QString arquivo = qEnvironmentVariable("VELTA_INTEGRATION_KEY_FILE");
    if (arquivo.isEmpty())
        arquivo = ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/chave-integracao");
    return ConfiguracaoModulo::leSegredo(arquivo);
}

QString cifra(const QString& senha, const QString& chave) {
    QByteArray iv(tamanhoIv, '\0');
    // The generator fills whole 32-bit words, so the 16-byte IV is written as four words.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(iv.data()),
                                         reinterpret_cast<quint32*>(iv.data() + iv.size()));
    const QByteArray corpo = iv + aes(true, senha.toUtf8(), chaveDerivada("cifra:", chave), iv);
    return prefixo + QString::fromLatin1((corpo + autentica(corpo, chave)).toBase64());
}

QString decifra(const QString& cifrada, const QString& chave) {
    if (!cifrada.startsWith(prefixo))
        throw erroDecifra();
    const QByteArray dados = QByteArray::fromBase64(cifrada.mid(prefixo.size()).toLatin1());
    // The smallest valid value is 16 bytes of IV, one 16-byte cipher block (padding gives at least
    // one, even for an empty password) and 32 bytes of MAC: 64 bytes.
    if (dados.size() < tamanhoIv + 16 + tamanhoMac)
        throw erroDecifra();
    const QByteArray corpo = dados.left(dados.size() - tamanhoMac);
    const QByteArray mac = autentica(corpo, chave);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, and the MAC is checked before
    // the ciphertext ever reaches the cipher.
    if (CRYPTO_memcmp(mac.constData(), dados.constData() + corpo.size(), tamanhoMac) != 0)
        throw erroDecifra();
    return QString::fromUtf8(
        aes(false, corpo.mid(tamanhoIv), chaveDerivada("cifra:", chave), corpo.left(tamanhoIv)));
}

}  // namespace CofreSenha
