/*
 * Builds the canonical request text, signs it with HMAC-SHA1 and formats the authorization value.
 * The storage computes the same text from the request it receives, so the fields must equal what
 * is sent, byte for byte.
 */
#include "pages/share_template/provider/object_storage_signature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace ObjectStorageSignature {

QByteArray stringToSign(const Request& request)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const auto& [name, value] : request.storageHeaders) {
        // Names are lowercased and trimmed before the prefix test and the sort, so the caller's
        // spelling and order do not alter the signature.
        const QByteArray lower = name.trimmed().toLower();
        if (lower.startsWith("x-oss-"))
            headers.append({lower, value.trimmed()});
    }
    std::sort(headers.begin(), headers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // An empty MD5 or content type still keeps its line: "PUT" without an MD5 starts with "PUT"
    // and two line breaks.
    QByteArray text = request.verb + '\n' + request.contentMd5 + '\n' + request.contentType + '\n' + request.date + '\n';
    for (const auto& [name, value] : headers)
        text += name + ':' + value + '\n';
    return text + request.resource.toUtf8();
}

QByteArray signature(const QByteArray& accessKeySecret, const Request& request)
{
    const QByteArray text = stringToSign(request);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), accessKeySecret.constData(), int(accessKeySecret.size()),
              reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size()), digest, &length))
        return {};
    // The SHA-1 digest is 20 bytes, hence 28 base64 characters.
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toBase64();
}

QByteArray authorization(const QString& accessKeyId, const QByteArray& accessKeySecret, const Request& request)
{
    return "OSS " + accessKeyId.toUtf8() + ':' + signature(accessKeySecret, request);
}

} // namespace ObjectStorageSignature
