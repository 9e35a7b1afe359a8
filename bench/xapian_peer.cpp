#include "xapian_peer.h"

#include "built_once.h"

#include <xapian.h>

#include <algorithm>

namespace tavu::bench {

struct XapianPeer::Impl {
    Xapian::Database database;

    // `bound`: the most documents the query can match, so that the match set
    // is sized for them and no more.
    std::vector<std::uint32_t> run(const Xapian::Query& query, Xapian::doccount bound) const
    {
        Xapian::Enquire enquire(database);
        enquire.set_query(query);
        enquire.set_weighting_scheme(Xapian::BoolWeight());
        enquire.set_docid_order(Xapian::Enquire::ASCENDING);
        Xapian::MSet matches = enquire.get_mset(0, bound);
        std::vector<std::uint32_t> out;
        out.reserve(matches.size());
        for (auto it = matches.begin(); it != matches.end(); ++it)
            out.push_back(*it);
        return out;
    }

    Xapian::doccount frequency(const std::string& term) const
    {
        return database.get_termfreq(term);
    }

    std::vector<std::uint32_t> postings(const std::string& term) const
    {
        std::vector<std::uint32_t> out;
        out.reserve(database.get_termfreq(term));
        for (auto it = database.postlist_begin(term); it != database.postlist_end(term); ++it)
            out.push_back(*it);
        return out;
    }
};

namespace {

// Words carry a term of their own and one per paragraph ("1WORD", "2WORD").
void build(const std::filesystem::path& path, const Corpus& corpus)
{
    Xapian::WritableDatabase database(path.string(), Xapian::DB_CREATE_OR_OVERWRITE);
    database.begin_transaction(false);
    for (const auto& document : corpus.documents) {
        Xapian::Document entry;
        for (int p = 0; p < 2; ++p)
            for (auto word : document.paragraphs[p]) {
                const std::string& text = corpus.vocabulary[word];
                entry.add_boolean_term(text);
                entry.add_boolean_term(std::to_string(p + 1) + text);
            }
        database.add_document(entry);
    }
    database.commit_transaction();
    database.commit();
}

}  // namespace

XapianPeer::XapianPeer(const std::filesystem::path& path, const Corpus& corpus)
    : impl_(std::make_unique<Impl>())
{
    buildOnce(path, [&](const std::filesystem::path& scratch) { build(scratch, corpus); });
    impl_->database = Xapian::Database(path.string());
}

XapianPeer::~XapianPeer() = default;

std::vector<std::uint32_t> XapianPeer::query(Op op, const std::string& a, const std::string& b) const
{
    Xapian::Query::op xop = op == Op::And  ? Xapian::Query::OP_AND
                            : op == Op::Or ? Xapian::Query::OP_OR
                                           : Xapian::Query::OP_AND_NOT;
    const Xapian::doccount fa = impl_->frequency(a), fb = impl_->frequency(b);
    const Xapian::doccount bound = op == Op::And ? std::min(fa, fb) : op == Op::Or ? fa + fb : fa;
    return impl_->run(Xapian::Query(xop, Xapian::Query(a), Xapian::Query(b)), bound);
}

std::vector<std::uint32_t> XapianPeer::orThenAnd(const std::string& a, const std::string& b,
                                                 const std::string& c) const
{
    Xapian::Query either(Xapian::Query::OP_OR, Xapian::Query(a), Xapian::Query(b));
    const Xapian::doccount bound =
        std::min(impl_->frequency(a) + impl_->frequency(b), impl_->frequency(c));
    return impl_->run(Xapian::Query(Xapian::Query::OP_AND, either, Xapian::Query(c)), bound);
}

std::vector<std::uint32_t> XapianPeer::prefix(const std::string& prefix) const
{
    // The terms of the prefix, their frequencies added up.
    Xapian::doccount bound = 0;
    const Xapian::Database& db = impl_->database;
    for (auto it = db.allterms_begin(prefix); it != db.allterms_end(prefix); ++it)
        bound += it.get_termfreq();
    return impl_->run(Xapian::Query(Xapian::Query::OP_WILDCARD, prefix), bound);
}

std::vector<std::uint32_t> XapianPeer::inParagraph(const std::string& word, int paragraph) const
{
    const std::string term = std::to_string(paragraph) + word;
    return impl_->run(Xapian::Query(term), impl_->frequency(term));
}

std::vector<std::uint32_t> XapianPeer::exact(const std::string& word) const
{
    return impl_->run(Xapian::Query(word), impl_->frequency(word));
}

std::vector<std::uint32_t> XapianPeer::inParagraphPostings(const std::string& word,
                                                           int paragraph) const
{
    return impl_->postings(std::to_string(paragraph) + word);
}

std::vector<std::uint32_t> XapianPeer::exactPostings(const std::string& word) const
{
    return impl_->postings(word);
}

}  // namespace tavu::bench
