// NUVTestModelObject: an object of a small test model (root, product, part,
// element) that offers NUVIBuildPath, NUVIPathAccess, both or neither, answers
// as a test tells it, and records what it was asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "NUVBaseUnknown.h"

class NUVPathElement;

class NUVTestModelObject : public NUVBaseUnknown {
 public:
  // How the path-building operation answers.
  enum class Answer {
    Build,               // S_OK and a new path element
    BuildWithFalse,      // S_FALSE and a new path element
    Fail,                // E_FAIL, no path element
    OtherFailure,        // kOtherFailure, no path element
    SucceedWithoutPath,  // S_OK, but the out-parameter left as it was
    // E_FAIL, against the interface's word: writes into the out-parameter
    // the path element given to SetPathToWrite (no reference for the caller).
    FailWritingPath,
  };
  static constexpr HRESULT kOtherFailure = E_INVALIDARG;

  // One call of the path-building operation: the context it was given (kept
  // only to compare, never used) and the context's reference count then.
  struct BuildCall {
    const NUVPathElement* context;
    long contextRefCount;
    bool outWasNull;  // the out-parameter was null on entry, as the caller must set it
  };

  // iName is borrowed (a literal). iParent, null for a root, is held with one
  // reference. The object offers NUVIBuildPath, answering Build, and not
  // NUVIPathAccess.
  NUVTestModelObject(const char* iName, NUVTestModelObject* iParent);
  ~NUVTestModelObject() override;

  // Answers NUVIBuildPath and NUVIPathAccess, when offered, with a new
  // interface object presenting this one; the rest as the root does.
  using NUVBaseUnknown::QueryInterface;
  HRESULT QueryInterface(REFIID iIID, void** oPPV) override;
  int IsNull() const override { return _Refuses; }

  // --- what the test tells it ---
  void Offer(int iBuildPath, int iPathAccess);
  void SetBuildAnswers(Answer iInContext, Answer iWithoutContext);
  // Non-zero: the path operation of NUVIPathAccess gives a path; 0: null.
  void SetAccessGivesPath(int iGives) { _AccessGivesPath = iGives; }
  // Non-zero: the object refuses to serve (IsNull).
  void SetRefuses(int iRefuses) { _Refuses = iRefuses; }
  // Run at the start of every path-building call, to look at the world then.
  void SetOnBuild(std::function<void()> iProbe) { _OnBuild = std::move(iProbe); }
  // Run by the destructor, first.
  void SetOnDestroy(std::function<void()> iCall) { _OnDestroy = std::move(iCall); }

  // --- the interfaces' operations, reached through the interface objects ---
  // In a context: the context's objects followed by this one; without: the
  // chain from the root down to this one. References as NUVIBuildPath says.
  HRESULT BuildPathElement(NUVPathElement* iContext, NUVPathElement** oPath);
  // The chain from the root down to this one, one reference for the caller,
  // or null when told so.
  NUVPathElement* GetPathElement();

  // --- what it records ---
  const char* Name() const { return _Name; }
  // In order: "QueryInterface NUVIBuildPath", "QueryInterface NUVIPathAccess",
  // "BuildPathElement in context", "BuildPathElement without context",
  // "GetPathElement".
  const std::vector<std::string>& Calls() const { return _Calls; }
  const std::vector<BuildCall>& BuildCalls() const { return _BuildCalls; }
  // The last path element this object handed out; borrowed, and only valid
  // while someone else holds it. Null before the first.
  NUVPathElement* LastPath() const { return _LastPath; }
  // What FailWritingPath writes (borrowed; the test holds it).
  void SetPathToWrite(NUVPathElement* iPath) { _ToWrite = iPath; }

 private:
  HRESULT Answering(Answer iAnswer, NUVPathElement* iContext, NUVPathElement** oPath);
  // A new path: iContext's objects (none when null) and then, without a
  // context, this object's ancestors, then this object. Null when the
  // allocation fails.
  NUVPathElement* NewPath(const NUVPathElement* iContext);

  const char* _Name;
  NUVTestModelObject* _Parent;  // holds one reference when not null
  int _OffersBuildPath = 1;
  int _OffersPathAccess = 0;
  Answer _InContext = Answer::Build;
  Answer _WithoutContext = Answer::Build;
  int _AccessGivesPath = 1;
  int _Refuses = 0;
  std::function<void()> _OnBuild;
  std::function<void()> _OnDestroy;
  std::vector<std::string> _Calls;
  std::vector<BuildCall> _BuildCalls;
  NUVPathElement* _LastPath = nullptr;  // borrowed, identity only
  NUVPathElement* _ToWrite = nullptr;   // borrowed: FailWritingPath writes it
};
