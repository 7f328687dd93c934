/*
 * Holds the signing of storage requests to fixed results. For each request the canonical text, the
 * signature over it and the finished authorization value must match byte for byte. They build on
 * each other, so a wrong text tends to fail all three checks, while a fault in the digest leaves
 * the first one passing.
 */
#include "pages/share_template/provider/object_storage_signature.h"

#include <gtest/gtest.h>

namespace {

using ObjectStorageSignature::Request;

// Expected signatures computed apart from this code (HMAC-SHA1, base64) over the texts shown.
TEST(ObjectStorageSignature, CanonicalTextAndSignature)
{
    struct Case {
        const char* name;
        QByteArray secret;
        Request request;
        QByteArray text;
        QByteArray signature;
    };
    // In the first case X-OSS-Meta-Author is given first but sorts after x-oss-magic, as "ma"
    // comes before "me". In the second the missing MD5 still keeps its line, hence the two line
    // breaks after PUT.
    const Case cases[] = {
        {"storage headers lower-cased and sorted, others left out",
         "OtxrzxIsfpFjA7SwPzILwy8Bw21TLhquhboDYROV",
         {"PUT", "eB5eJF1ptWaXm4bijSPyxw==", "text/html", "Thu, 17 Nov 2005 18:49:58 GMT",
          {{"X-OSS-Meta-Author", "foo@example.com"}, {"x-oss-magic", "abracadabra"}, {"Cache-Control", "no-cache"}},
          QStringLiteral("/examplebucket/nelson")},
         "PUT\neB5eJF1ptWaXm4bijSPyxw==\ntext/html\nThu, 17 Nov 2005 18:49:58 GMT\n"
         "x-oss-magic:abracadabra\nx-oss-meta-author:foo@example.com\n/examplebucket/nelson",
         "VCCAMxbiMZOiCjkUqrU2BfiKc+I="},
        {"no content MD5, a key that is not ASCII, signed as it stands",
         "s",
         {"PUT", "", "image/png", "Tue, 15 Dec 2026 10:00:00 GMT", {{"x-oss-object-acl", "public-read"}},
          QStringLiteral("/b/标签/预览.png")},
         QByteArray("PUT\n\nimage/png\nTue, 15 Dec 2026 10:00:00 GMT\nx-oss-object-acl:public-read\n/b/")
             + QStringLiteral("标签/预览.png").toUtf8(),
         "Q7yoZB1m6lLH0SUX1mUuVAdOuT8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ObjectStorageSignature::stringToSign(c.request), c.text);
        EXPECT_EQ(ObjectStorageSignature::signature(c.secret, c.request), c.signature);
        EXPECT_EQ(ObjectStorageSignature::authorization(QStringLiteral("KEY"), c.secret, c.request), "OSS KEY:" + c.signature);
    }
}

} // namespace
