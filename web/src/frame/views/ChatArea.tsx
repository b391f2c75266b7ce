export { default } from "../../chat/ChatArea";
