#pragma once
// Binds a component's fields and operations under the members' own names, so the name a scene
// file uses and the member it fills can never drift apart:
//
//   void ParkingScript::Describe(eng::Schema<ParkingScript>& s) {
//       SR_FIELDS(s, ParkingScript, isParked, parkingfill);
//       SR_OPERATIONS(s, ParkingScript, LevelComplete);
//   }
//
// A misspelt member fails to compile; the engine refuses two bindings of one name at start-up.
// Built on eng::Schema<T>::Field and ::Operation, which the Describe's header already has.

#define SR_FIELD(s, T, member) (s).Field(#member, &T::member)
#define SR_OPERATION(s, T, member) (s).Operation(#member, &T::member)

// SR_FIELDS(s, T, a, b, ...) and SR_OPERATIONS(s, T, a, b, ...): one binding per member, in
// order. Up to 256 members per call.
#define SR_FIELDS(s, T, ...) SR_DESCRIBE_FOR_EACH(SR_FIELD, s, T, __VA_ARGS__)
#define SR_OPERATIONS(s, T, ...) SR_DESCRIBE_FOR_EACH(SR_OPERATION, s, T, __VA_ARGS__)

// ---- The preprocessor loop behind them (rescanned 256 times by the expanders) ----
#define SR_DESCRIBE_PARENS ()
#define SR_DESCRIBE_EXPAND(...) SR_DESCRIBE_X4(SR_DESCRIBE_X4(SR_DESCRIBE_X4(SR_DESCRIBE_X4(__VA_ARGS__))))
#define SR_DESCRIBE_X4(...) SR_DESCRIBE_X3(SR_DESCRIBE_X3(SR_DESCRIBE_X3(SR_DESCRIBE_X3(__VA_ARGS__))))
#define SR_DESCRIBE_X3(...) SR_DESCRIBE_X2(SR_DESCRIBE_X2(SR_DESCRIBE_X2(SR_DESCRIBE_X2(__VA_ARGS__))))
#define SR_DESCRIBE_X2(...) SR_DESCRIBE_X1(SR_DESCRIBE_X1(SR_DESCRIBE_X1(SR_DESCRIBE_X1(__VA_ARGS__))))
#define SR_DESCRIBE_X1(...) __VA_ARGS__
#define SR_DESCRIBE_FOR_EACH(bind, s, T, ...) \
    __VA_OPT__(SR_DESCRIBE_EXPAND(SR_DESCRIBE_STEP(bind, s, T, __VA_ARGS__)))
#define SR_DESCRIBE_STEP(bind, s, T, member, ...) \
    bind(s, T, member);                           \
    __VA_OPT__(SR_DESCRIBE_AGAIN SR_DESCRIBE_PARENS(bind, s, T, __VA_ARGS__))
#define SR_DESCRIBE_AGAIN() SR_DESCRIBE_STEP
