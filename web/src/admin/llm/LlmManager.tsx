export { default } from "../PagePending";
