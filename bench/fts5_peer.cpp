/*
 * Loads a corpus into an SQLite FTS5 table on disk, then answers word queries from it read-only.
 * The constructor builds if needed, opens and prepares, in that order. The public queries differ
 * just in the MATCH expression they compose; match runs it on the one shared statement, whose
 * binding and cursor belong to the object, so two queries on one object must not overlap. A failed
 * check prints SQLite's message and ends the process.
 */
#include "fts5_peer.h"

#include "built_once.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace tavu::bench {

namespace {

constexpr const char* databaseName = "docs.db";

void require(int code, int wanted, sqlite3* db, const char* what)
{
    if (code == wanted)
        return;
    // The handle is null when SQLite could not even allocate it, and then there is no message to
    // ask for.
    std::fprintf(stderr, "the SQLite peer cannot %s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

void execute(sqlite3* db, const char* sql)
{
    require(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK, db, sql);
}

void build(const std::filesystem::path& directory, const Corpus& corpus)
{
    sqlite3* db = nullptr;
    require(sqlite3_open((directory / databaseName).c_str(), &db), SQLITE_OK, db, "create its file");
    // Without journal or syncing, a crash during the build can corrupt the file, but it then lies
    // in the scratch directory, which the next run deletes.
    execute(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    execute(db, "CREATE VIRTUAL TABLE docs USING fts5(texto, resumo, detail=column, "
                "prefix='2 3')");
    execute(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    require(sqlite3_prepare_v2(db, "INSERT INTO docs(rowid, texto, resumo) VALUES(?1, ?2, ?3)",
                               -1, &insert, nullptr),
            SQLITE_OK, db, "prepare its insert");
    std::int64_t number = 0;
    for (const auto& document : corpus.documents) {
        const std::string texto = paragraphText(corpus, document.paragraphs[0]);
        const std::string resumo = paragraphText(corpus, document.paragraphs[1]);
        // Row ids start at 1: documents[0] becomes row 1.
        sqlite3_bind_int64(insert, 1, ++number);
        // SQLITE_STATIC makes SQLite keep the pointers uncopied, so both strings must outlive the
        // step below.
        sqlite3_bind_text(insert, 2, texto.data(), int(texto.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, resumo.data(), int(resumo.size()), SQLITE_STATIC);
        require(sqlite3_step(insert), SQLITE_DONE, db, "insert a document");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    execute(db, "COMMIT");
    execute(db, "INSERT INTO docs(docs) VALUES('optimize')");
    sqlite3_close(db);
}

// A word as a string of the query syntax, so that no word of the corpus is
// taken for an operator.
std::string quoted(const std::string& word)
{
    std::string out = "\"";
    out += word;
    out += '"';
    return out;
}

}  // namespace

struct Fts5Peer::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
};

Fts5Peer::Fts5Peer(const std::filesystem::path& path, const Corpus& corpus)
    : impl_(std::make_unique<Impl>())
{
    buildOnce(path, [&](const std::filesystem::path& scratch) { build(scratch, corpus); });
    require(sqlite3_open_v2((path / databaseName).c_str(), &impl_->db, SQLITE_OPEN_READONLY,
                            nullptr),
            SQLITE_OK, impl_->db, "open its database");
    require(sqlite3_prepare_v3(impl_->db, "SELECT rowid FROM docs WHERE docs MATCH ?1", -1,
                               SQLITE_PREPARE_PERSISTENT, &impl_->select, nullptr),
            SQLITE_OK, impl_->db, "prepare its query");
}

Fts5Peer::~Fts5Peer()
{
    // sqlite3_close refuses a connection with unfinalized statements, hence this order.
    sqlite3_finalize(impl_->select);
    sqlite3_close(impl_->db);
}

std::vector<std::uint32_t> Fts5Peer::match(const std::string& expression) const
{
    sqlite3_stmt* s = impl_->select;
    sqlite3_bind_text(s, 1, expression.data(), int(expression.size()), SQLITE_STATIC);
    std::vector<std::uint32_t> out;
    int code;
    while ((code = sqlite3_step(s)) == SQLITE_ROW)
        out.push_back(static_cast<std::uint32_t>(sqlite3_column_int64(s, 0)));
    require(code, SQLITE_DONE, impl_->db, "run a query");
    // Binding to a statement that was stepped and not reset fails, so it is made ready here for
    // the next query.
    sqlite3_reset(s);
    return out;
}

std::vector<std::uint32_t> Fts5Peer::exact(const std::string& word) const
{
    return match(quoted(word));
}

std::vector<std::uint32_t> Fts5Peer::prefix(const std::string& prefix) const
{
    // The star stands outside the quotes, as in "ca" *; inside it would be plain text.
    return match(quoted(prefix) + " *");
}

std::vector<std::uint32_t> Fts5Peer::andNot(const std::string& a, const std::string& b) const
{
    return match(quoted(a) + " NOT " + quoted(b));
}

std::vector<std::uint32_t> Fts5Peer::orThenAnd(const std::string& a, const std::string& b,
                                               const std::string& c) const
{
    // AND binds tighter than OR, so without the parentheses the query would mean a OR (b AND c).
    std::string expression = "(";
    expression += quoted(a) + " OR " + quoted(b) + ") AND " + quoted(c);
    return match(expression);
}

std::vector<std::uint32_t> Fts5Peer::inParagraph(const std::string& word, int paragraph) const
{
    // Any number but 1 selects resumo.
    return match((paragraph == 1 ? "texto : " : "resumo : ") + quoted(word));
}

}  // namespace tavu::bench
