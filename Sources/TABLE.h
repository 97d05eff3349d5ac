// A table of the shared state whose storage follows what the structure uses:
// the atoms, the motif, the bonds, the erased atoms and the sites (DECLAR.h).
//
// Conventions, those of every table of the program:
// - entries are read and written by index with operator[], from 1; entry 0
//   exists and stays all zero;
// - the last usable index is the table's capacity (NB_MAX_*), which the
//   messages of a refusal name; the storage holds entries 0..taille() - 1,
//   taille() - 1 <= capacity, and grows by whole blocks on demand;
// - an entry the storage gains is all zero, or a copy of the table's blank
//   entry once one is given (definir_vierge: the motif's entries not yet
//   typed);
// - memory comes from the platform (PfAllouer), so that a test can make a
//   growth fail: a failed growth leaves the storage and every entry as they
//   were, and the caller refuses what needed the room.
// A command that writes past the storage calls assurer() first, so that a
// failure is refused with its message before anything changes. operator[]
// itself makes room for an index past the storage, as a last resort (the
// table reads as a zero-filled table of its whole capacity, as the tables
// allocated at their capacity did); an index past the capacity, or one the
// platform has no memory for, gives a scratch entry, zero when handed out,
// so that nothing is ever written past the storage. A reference to an entry
// stays valid until the storage grows or shrinks: never hold one across
// an access past taille().
// The elements are copied byte for byte when the storage moves.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "plateforme.h"

template <typename T>
class TableExtensible {
    static_assert(std::is_trivially_copyable_v<T>, "the storage is moved byte for byte");

public:
    // capacite: last usable index; bloc: the storage grows by multiples of it.
    constexpr TableExtensible(int capacite, int bloc) : capacite_(capacite), bloc_(bloc) {}
    TableExtensible(const TableExtensible&) = delete;
    TableExtensible& operator=(const TableExtensible&) = delete;

    T& operator[](int i) {
        if ((unsigned)i < (unsigned)taille_) [[likely]]
            return d_[i];
        return hors_stockage(i);
    }
    const T& operator[](int i) const {
        if ((unsigned)i < (unsigned)taille_) [[likely]]
            return d_[i];
        return vierge_;
    }
    T* donnees() { return d_; }
    const T* donnees() const { return d_; }

    // Entries held: indices 0..taille() - 1 may be read and written.
    int taille() const { return taille_; }
    // Last usable index whatever the storage (NB_MAX_*).
    int capacite() const { return capacite_; }
    // Is entry i held?
    bool tient(int i) const { return i >= 0 && i < taille_; }

    // The first storage: one block. Returns false when the platform has no
    // memory for it (the table stays without storage).
    bool allouer() {
        if (d_ != nullptr) return true;
        return deplacer(premiere_taille());
    }

    // Makes entries 0..dernier usable, growing the storage by at least half
    // of what it holds (so that appending one entry at a time copies the
    // table a few times only). Returns false, nothing changed, when dernier
    // is beyond the capacity or the platform has no memory for it.
    bool assurer(int dernier) {
        if (dernier < taille_) return true;
        if (dernier > capacite_ || dernier < 0) return false;
        int voulu = taille_ + taille_ / 2;
        if (voulu < dernier + 1) voulu = dernier + 1;
        return deplacer(arrondir(voulu));
    }

    // After a structure shrank to entries 0..dernier: a storage of more than
    // four times what they need (and more than one block) is taken down to
    // them, rounded to a block; the entries beyond are dropped. When the
    // platform has no memory for the smaller storage, the larger is kept.
    void ajuster(int dernier) {
        if (d_ == nullptr) return;
        if (dernier < 0) dernier = 0;
        const int voulu = arrondir(dernier + 1);
        if (taille_ > voulu && taille_ > 4 * (dernier + 1) && taille_ > bloc_) deplacer(voulu);
    }

    // Releases the storage (taille() 0, null data).
    void liberer() {
        PfLibererMemoire(d_);
        d_ = nullptr;
        taille_ = 0;
        vierge_ = T{};
        a_vierge_ = false;
    }

    // The entry the storage gains from now on (zero until given); the
    // entries it holds are the caller's to blank.
    void definir_vierge(const T& v) {
        vierge_ = v;
        a_vierge_ = true;
    }
    const T& vierge() const { return vierge_; }

    // The bytes the storage takes.
    std::size_t octets() const { return (std::size_t)taille_ * sizeof(T); }

    explicit operator bool() const { return d_ != nullptr; }
    // The storage, null without one (a cast: a table is no plain array,
    // its storage may end before its capacity).
    explicit operator void*() const { return d_; }
    friend bool operator==(const TableExtensible& t, std::nullptr_t) { return t.d_ == nullptr; }

private:
    // An index past the storage: room made for it, else the scratch entry.
    [[gnu::noinline]] T& hors_stockage(int i) {
        if (i >= 0 && assurer(i)) return d_[i];
        rebut_ = T{};
        return rebut_;
    }

    int premiere_taille() const { return bloc_ < capacite_ + 1 ? bloc_ : capacite_ + 1; }

    // voulu rounded up to a block, never beyond the capacity's entries.
    int arrondir(int voulu) const {
        long long n = ((long long)voulu + bloc_ - 1) / bloc_ * bloc_;
        if (n > (long long)capacite_ + 1) n = (long long)capacite_ + 1;
        return (int)n;
    }

    // A new storage of n entries with the first ones copied over.
    bool deplacer(int n) {
        T* nouveau = static_cast<T*>(PfAllouer((std::size_t)n, sizeof(T)));
        if (nouveau == nullptr) return false;
        const int gardes = d_ == nullptr ? 0 : (n < taille_ ? n : taille_);
        if (d_ != nullptr) {
            std::memcpy(static_cast<void*>(nouveau), d_, (std::size_t)gardes * sizeof(T));
            PfLibererMemoire(d_);
        }
        // Entry 0 stays zero; the others gained are blank (without a blank
        // entry they stay the platform's zero pages, untouched).
        if (a_vierge_)
            for (int i = gardes > 1 ? gardes : 1; i < n; ++i)
            std::memcpy(static_cast<void*>(&nouveau[i]), &vierge_, sizeof(T));
        d_ = nouveau;
        taille_ = n;
        return true;
    }

    T* d_ = nullptr;
    int taille_ = 0;
    int capacite_;
    int bloc_;
    T rebut_{};
    T vierge_{};
    bool a_vierge_ = false;
};
