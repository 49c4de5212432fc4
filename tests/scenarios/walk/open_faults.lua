-- Faults that the walk has found and that are not mended yet, by class and member: the call, and what it does. The
-- walk leaves these members out, and says so, until their entries go.
return {
}
